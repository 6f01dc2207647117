#ifndef ORVANE_MODEL_OPENSAVEGAME_H
#define ORVANE_MODEL_OPENSAVEGAME_H

#include "model/Game.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

// The most a game description may hold. No real game comes near these figures; they keep a small
// hostile package from making the player allocate without bound.
struct DescriptionLimits
{
    std::size_t elements = 1000000; // XML elements of the document
    std::size_t scenes = 10000;
    std::size_t objects = 100000; // object models, global ones and those of every scene
    std::size_t groups = 100000;  // object groups of all scenes
    std::size_t spritesPerDirection = 10000;
    std::size_t sprites = 500000;   // in all
    std::size_t positions = 500000; // initial positions of all scenes
    std::size_t events = 500000;    // sub-events counted
    std::size_t instructions = 1000000;
    std::size_t parameterBytes = std::size_t(32) * 1024 * 1024; // text of all parameters
};

// The records a limit counts, as the player's log names them (Latin-1) and as the author's tools do.
struct CountedRecords
{
    std::string logged;
    const char* english;
};

// The limit a refused description went past.
struct PastLimit
{
    std::size_t limit;
    std::string records; // in English: "scenes"
};

// Reads the game description into a Game. A missing element or attribute does not stop the
// reading: it is logged under "Chargement" and leaves its default. A description going past one
// of its limits is refused whole, with a message: the game is then left without scenes, objects
// or images, and the player ends.
class OpenSaveGame
{
public:
    explicit OpenSaveGame(Game& game, const DescriptionLimits& limits = DescriptionLimits())
        : game(game), limits(limits)
    {
    }
    virtual ~OpenSaveGame() = default;

    // Sub-events nested deeper than this are dropped, with a message.
    static constexpr int maxEventsNesting = 1000;

    // Parses the text and reads it; false when the description was refused. The extensions the
    // game names are only kept as names: actions of extensions do nothing in the player and are
    // reported as unknown when run.
    bool OpenFromString(const std::string& text);
    void OpenDocument(const TiXmlDocument& document);
    // Refuses a text holding more XML elements than the limit, before it is parsed; false then.
    bool WithinElementLimit(const std::string& text);

    // What the reading met, for the checker: the limit a refused description went past (none when
    // read whole or refused for want of memory), and whether sub-events too deep were dropped.
    const std::optional<PastLimit>& RefusedPast() const { return refusedPast; }
    bool DroppedDeepEvents() const { return droppedDeepEvents; }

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
    // Counts `count` more records against a limit; false, and the description refused, past it.
    bool Take(std::size_t& used, std::size_t limit, const CountedRecords& what, std::size_t count = 1);
    bool TakeSprites(const Direction& direction, std::size_t count);
    void Refuse(const std::string& reason);
    void RefusePast(std::size_t limit, const CountedRecords& what);

    void CheckVersion(const TiXmlElement* version);
    void OpenScenes(const TiXmlElement* scenes);
    void OpenScene(Scene& scene, const TiXmlElement* element);
    Animation ReadAnimation(const TiXmlElement* element);
    Direction ReadDirection(const TiXmlElement* element);
    Sprite ReadSprite(const TiXmlElement* element);
    void OpenEventsNested(std::vector<Event>& events, const TiXmlElement* element, int depth);
    Event ReadEvent(const TiXmlElement* element, int depth);
    void ReadInstructions(std::vector<Instruction>& instructions, const TiXmlElement* list, bool conditions);
    void ReadInstruction(std::vector<Instruction>& instructions, const TiXmlElement* element, bool condition);

    // Records read so far, for the limits.
    struct Counts
    {
        std::size_t scenes = 0;
        std::size_t objects = 0;
        std::size_t groups = 0;
        std::size_t sprites = 0;
        std::size_t positions = 0;
        std::size_t events = 0;
        std::size_t instructions = 0;
        std::size_t parameterBytes = 0;
    };

    Game& game;
    const DescriptionLimits limits;
    Counts counts;
    bool refused = false;
    std::optional<PastLimit> refusedPast;
    bool droppedDeepEvents = false;
};

#endif
