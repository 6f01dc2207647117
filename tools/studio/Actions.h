#ifndef ORVANE_STUDIO_ACTIONS_H
#define ORVANE_STUDIO_ACTIONS_H

// Every edit the page can make is one action of this table: it changes the document and becomes
// one entry of the history. Undo and redo are the history's, never an action's inverse.

#include "studio/Elements.h"

#include <map>
#include <optional>
#include <string>

struct ActionContext
{
    TiXmlDocument& document;
    const json& arguments;
    json& result; // what the page learns beside the new state: references a rename did not follow
};

struct Action
{
    const char* label; // for the history and the page: "Move instances"
    void (*perform)(ActionContext& context);
};

using ActionTable = std::map<std::string, Action>;

// The families of edits, each adding its rows.
void RegisterGameActions(ActionTable& table);
void RegisterMediaActions(ActionTable& table);
void RegisterObjectActions(ActionTable& table);
void RegisterSceneActions(ActionTable& table);
void RegisterInstanceActions(ActionTable& table);
void RegisterEventActions(ActionTable& table);

// The XML text of the scene's events ("events": their paths) or of conditions or actions
// ("items"), to copy; the edits "events.add" and "instructions.add" paste it back.
std::string CopyEvents(TiXmlDocument& document, const json& arguments);

// All of them, built once.
const ActionTable& StudioActions();

// The places of a description's parts, from the arguments of an action ("scene", "scope",
// "object", "animation", "direction", "sprite"), found as the player's reader finds them; an
// EditError when there is no such part.
TiXmlElement& SceneAt(TiXmlDocument& document, const json& arguments);
// "scope" "global": the game's objects; otherwise those of "scene".
TiXmlElement& ObjectListAt(TiXmlDocument& document, const json& arguments);
TiXmlElement& ObjectAt(TiXmlDocument& document, const json& arguments);
TiXmlElement& AnimationAt(TiXmlDocument& document, const json& arguments);
TiXmlElement& DirectionAt(TiXmlDocument& document, const json& arguments);
TiXmlElement& SpriteAt(TiXmlDocument& document, const json& arguments);
// The sprite elements of a direction; older files list images in an attribute, which becomes
// sprite elements first so that each sprite can be edited.
std::vector<TiXmlElement*> SpritesOf(TiXmlElement& direction);

// The editor's order of the children of the root, of a scene and of a sprite.
extern const std::initializer_list<const char*> rootOrder;
extern const std::initializer_list<const char*> sceneOrder;

// A name the list does not hold yet; an EditError on the field "name" otherwise, or when empty
// (unless `emptyAllowed`).
void RequireNewName(const std::vector<TiXmlElement*>& elements, const char* attribute, const std::string& name,
                    const char* what, bool emptyAllowed = false);

// Gives the element (its attribute `attribute`) the argument "name", which no other element of
// `list` may have: the old and the new name, or nothing when the name stays.
struct Renaming
{
    std::string from;
    std::string to;
};
std::optional<Renaming> Rename(TiXmlElement& element, const char* attribute, const std::vector<TiXmlElement*>& list,
                               const char* what, const json& arguments, bool emptyAllowed = false);

#endif
