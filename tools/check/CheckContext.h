#ifndef ORVANE_CHECK_CHECKCONTEXT_H
#define ORVANE_CHECK_CHECKCONTEXT_H

// What the checks of one game share, and the checks of each part of it.

#include "check/Checker.h"
#include "check/MediaFormats.h"
#include "model/Game.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TiXmlElement;

// A timer an instruction names: a condition tests it, an action makes it run.
struct TimerUse
{
    std::string name;
    int row;
    bool tested;
};

// What the events of one scene name, for the checks that need all of them.
struct SceneUses
{
    std::vector<TimerUse> timers;
    bool computedTimerName = false; // a timer named by a text computed in play: any name may be meant
    std::vector<int> linkedScenes;
};

struct GameContext
{
    const Game& game;
    const InstructionTable& table;
    const ResourceLookup& find;
    Report& report;
    // Every parameter text of the game's instructions: among them, every name an instruction
    // sets a variable under.
    std::set<std::string> parameterTexts;
    std::vector<SceneUses> sceneUses; // one per scene of the game
    // What each media file was found to be, by file and kind: why the player loads nothing from
    // it (empty when it does), and the bytes of a font, which are checked further.
    struct MediaVerdict
    {
        std::string fault;
        std::optional<std::string> fontBytes;
    };
    std::map<std::pair<std::string, MediaKind>, MediaVerdict> media;

    std::vector<std::string> SceneNames() const;
};

// The scene whose content is checked, and the names its events may use.
struct SceneContext
{
    GameContext& game;
    const Scene& scene;
    SceneUses& uses;

    // An object of the scene or of the game, or a group of the scene.
    bool HasObject(const std::string& name) const;
    bool HasModel(const std::string& name) const; // an object of the scene or of the game
    bool HasLayer(const std::string& name) const;
    // The model an instruction of the scene gets by that name: the scene's before the game's.
    const Object* Model(const std::string& name) const;
    std::vector<std::string> ObjectNames() const;
    std::vector<std::string> LayerNames() const;
    // "scene "Level"", for messages.
    std::string Named() const;
};

// The element's row in the file, or `fallback` without an element.
int RowOf(const TiXmlElement* element, int fallback);

// A text of the game in quotation marks, for messages; a long one is cut, its length given.
std::string Quoted(const std::string& text);
// The same without quotation marks.
std::string Excerpt(const std::string& text);

// "its animations are numbered 0 to N", for an object with `count` animations.
std::string AnimationRange(unsigned count);

// The elements that repeat a name given before them in the list, each reported at its line as
// "a second " + `what` + " is named "X" (the first is at line N): " + `consequence`.
void CheckNamesOnce(GameContext& context, const std::vector<std::pair<std::string, int>>& namesAndRows,
                    const std::string& what, const std::string& consequence = "the player only ever finds the first");

// A media file the game names: where the player looks for it, and in a format it reads. `what`
// starts the message: "image "ball": the file ". The file's bytes when it passes; a file named
// again is not read again, and then, but for a font, nothing is returned.
std::optional<std::string> CheckMediaFile(GameContext& context, const std::string& file, MediaKind kind,
                                          const std::string& what, int row);

// Images of the game, "vide.png" and the loading screen's image.
void CheckImages(GameContext& context, const TiXmlElement* root);
// Object models of a list: each named once, each with an animation, and their sprites name images
// of the game. `owner` names the list in messages: "object of scene "Level"".
void CheckObjects(GameContext& context, const std::vector<std::shared_ptr<Object>>& objects, const TiXmlElement* list,
                  const std::string& owner);
// Object groups of the scene, each named once.
void CheckGroups(const SceneContext& context, const TiXmlElement* list);
// Initial positions of the scene: their objects, animations and layers.
void CheckPositions(const SceneContext& context, const TiXmlElement* list);
// The scene's events, recursively.
void CheckEventList(const SceneContext& context, const std::vector<Event>& events, const TiXmlElement* list);

// One parameter of an instruction the player knows, written at `row`.
struct ParameterAt
{
    const Instruction& instruction;
    const std::vector<ParameterInfo>& parameters;
    std::size_t index;
    bool condition;
    int row;
};
void CheckParameter(const SceneContext& context, const ParameterAt& at);

// Timers each scene tests but never makes run, or names only once (its events and those it links).
void CheckTimers(GameContext& context);

// The raw text of the description: lines that look UTF-8-encoded, and entity references the XML
// reader silently drops or changes.
void CheckEncoding(Report& report, const std::string& xml);
void CheckEntities(Report& report, const std::string& xml);

// A numeric expression written at that line: its cutting, its calls and its formula. `offset` is
// where the expression starts in its parameter, for the findings' positions.
void CheckNumberExpression(const SceneContext& context, const std::string& text, int line, std::size_t offset = 0);
// A text expression: the numeric expressions of its CAL segments.
void CheckTextExpression(const SceneContext& context, const std::string& text, int line);
// Whether a text expression is written out, without segments to compute.
bool IsLiteralText(const std::string& text);

#endif
