#ifndef ORVANE_MODEL_OPENSAVEGAME_H
#define ORVANE_MODEL_OPENSAVEGAME_H

#include "model/Game.h"

#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

// Reads the game description into a Game. Nothing stops the reading: every missing element or
// attribute is logged under "Chargement" and leaves its default.
class OpenSaveGame
{
public:
    explicit OpenSaveGame(Game& game) : game(game) {}
    virtual ~OpenSaveGame() = default;

    // Sub-events nested deeper than this are dropped, with a message.
    static constexpr int maxEventsNesting = 1000;

    // Parses the text and reads it. The extensions the game names are only kept as names:
    // actions of extensions do nothing in the player and are reported as unknown when run.
    void OpenFromString(const std::string& text);
    void OpenDocument(const TiXmlDocument& document);

    // The parts of the reading; each takes the list or record to fill and the element to read.
    void OpenGameInformations(const TiXmlElement* info);
    void OpenImages(const TiXmlElement* images, const TiXmlElement* folders);
    void OpenObjects(std::vector<std::shared_ptr<Object>>& objects, const TiXmlElement* element);
    void OpenSpritesDirection(Direction& direction, const TiXmlElement* sprites);
    void OpenPointsSprites(std::vector<Point>& points, const TiXmlElement* element);
    void OpenPoint(Point& point, const TiXmlElement* element);
    void OpenGroupesObjets(std::vector<ObjectGroup>& groups, const TiXmlElement* element);
    void OpenPositions(std::vector<Position>& positions, const TiXmlElement* element);
    void OpenLayers(std::vector<Layer>& layers, const TiXmlElement* element);
    // Appends one event per child element; the list is not emptied first.
    void OpenEvents(std::vector<Event>& events, const TiXmlElement* element);

private:
    void CheckVersion(const TiXmlElement* version);
    void OpenScenes(const TiXmlElement* scenes);
    void OpenScene(Scene& scene, const TiXmlElement* element);
    Animation ReadAnimation(const TiXmlElement* element);
    Direction ReadDirection(const TiXmlElement* element);
    Sprite ReadSprite(const TiXmlElement* element);
    void OpenEventsNested(std::vector<Event>& events, const TiXmlElement* element, int depth);
    Event ReadEvent(const TiXmlElement* element, int depth);

    Game& game;
};

#endif
