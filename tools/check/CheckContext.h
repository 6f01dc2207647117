#ifndef ORVANE_CHECK_CHECKCONTEXT_H
#define ORVANE_CHECK_CHECKCONTEXT_H

// What the checks of one game share, and the checks of each part of it.

#include "check/Checker.h"
#include "model/Game.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class TiXmlElement;

struct GameContext
{
    const Game& game;
    const InstructionTable& table;
    const ResourceLookup& exists;
    Report& report;
    // Every parameter text of the game's instructions: among them, every name an instruction
    // sets a variable under.
    std::set<std::string> parameterTexts;

    std::vector<std::string> SceneNames() const;
};

// The scene whose content is checked, and the names its events may use.
struct SceneContext
{
    GameContext& game;
    const Scene& scene;

    // An object of the scene or of the game, or a group of the scene.
    bool HasObject(const std::string& name) const;
    bool HasModel(const std::string& name) const; // an object of the scene or of the game
    bool HasLayer(const std::string& name) const;
    std::vector<std::string> ObjectNames() const;
    std::vector<std::string> LayerNames() const;
    // "scene "Level"", for messages.
    std::string Named() const;
};

// The element's row in the file, or `fallback` without an element.
int RowOf(const TiXmlElement* element, int fallback);

// A text in quotation marks, for messages.
std::string Quoted(const std::string& text);

// Images of the game, "vide.png" and the loading screen's image.
void CheckImages(GameContext& context, const TiXmlElement* root);
// Object models: each has an animation, and its sprites name images of the game.
void CheckObjects(GameContext& context, const std::vector<std::shared_ptr<Object>>& objects, const TiXmlElement* list);
// Initial positions of the scene: their objects and layers.
void CheckPositions(const SceneContext& context, const TiXmlElement* list);
// The scene's events, recursively.
void CheckEventList(const SceneContext& context, const std::vector<Event>& events, const TiXmlElement* list);

// A numeric expression written at that line: its cutting, its calls and its formula.
void CheckNumberExpression(const SceneContext& context, const std::string& text, int line);
// A text expression: the numeric expressions of its CAL segments.
void CheckTextExpression(const SceneContext& context, const std::string& text, int line);
// Whether a text expression is written out, without segments to compute.
bool IsLiteralText(const std::string& text);

#endif
