// The content of a game besides its events: images, object models, initial positions and the
// names a scene's events may use.

#include "check/CheckContext.h"

#include "check/NearestName.h"
#include "model/Object.h"
#include "model/XmlReading.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

using namespace xmlread;

namespace
{
// Past this length a text is quoted cut: an expression may be thousands of characters long.
constexpr std::size_t longestQuoted = 80;

std::string LengthNote(const std::string& text)
{
    return " (" + std::to_string(text.size()) + " characters)";
}

// The names serve both to look an image up and to suggest a near one when it is missing.
std::vector<std::string> ImageNames(const Game& game)
{
    std::vector<std::string> names;
    for (const Image& image : game.images)
        names.push_back(image.name);
    return names;
}

// The image names the object's sprites use, each once, in order.
std::vector<std::string> SpriteImages(const Object& object)
{
    std::vector<std::string> images;
    for (unsigned a = 0; a < object.GetAnimationsNumber(); ++a)
    {
        const Animation& animation = object.GetAnimation(a);
        for (unsigned d = 0; d < animation.GetDirectionsNumber(); ++d)
            for (const Sprite& sprite : animation.GetDirection(static_cast<int>(d)).sprites)
                if (std::find(images.begin(), images.end(), sprite.image) == images.end())
                    images.push_back(sprite.image);
    }
    return images;
}

// The first element under `element` that names the image: a sprite's "image", or a direction's
// older "Images" list.
const TiXmlElement* ElementUsingImage(const TiXmlElement* element, const std::string& image)
{
    // Goes depth first in document order, testing a child before its own children, so the result
    // is the innermost element carrying the attribute and its row points at the sprite itself.
    // `element` must not be null; CheckObject tests that before calling.
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        // Attribute gives null when the element lacks it, so each pointer is tested before it is
        // compared or searched.
        const char* single = child->Attribute("image");
        const char* list = child->Attribute("Images");
        if ((single && image == single) || (list && std::strstr(list, image.c_str())))
            return child;
        if (const TiXmlElement* found = ElementUsingImage(child, image))
            return found;
    }
    return nullptr;
}

// Reports an object without animations, then each image its sprites use that the game does not
// declare. An image missing from ten sprites is reported once, at the first element that names it,
// or at the object's row when no such element is found.
void CheckObject(GameContext& context, const Object& object, const TiXmlElement* element)
{
    const int row = RowOf(element, 0);
    if (object.GetAnimationsNumber() == 0)
        context.report.Error(row, "object " + Quoted(object.GetName()) +
                                      " has no animation: the player has nothing to draw for it");
    const std::vector<std::string> known = ImageNames(context.game);
    for (const std::string& image : SpriteImages(object))
        if (std::find(known.begin(), known.end(), image) == known.end())
            context.report.Error(RowOf(element ? ElementUsingImage(element, image) : nullptr, row),
                                 "the image " + Quoted(image) + " of a sprite of object " + Quoted(object.GetName()) +
                                     " is not among the game's images" + Suggestion(image, known));
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a kind is added. The empty string after it covers a value outside the enumeration.
const char* Noun(MediaKind kind)
{
    switch (kind)
    {
    case MediaKind::Image:
        return "image";
    case MediaKind::Sound:
        return "sound";
    case MediaKind::Music:
        return "music";
    case MediaKind::Font:
        return "font";
    }
    return "";
}

// The tail of a sentence, starting with a space: the caller puts the quoted file name in front of
// it.
std::string Unreadable(MediaKind kind)
{
    return std::string(" holds no ") + Noun(kind) + " the player reads (" + MediaFormatNames(kind) + ")";
}

// The position's animation, when its model lacks it; the instance then keeps animation 0.
void CheckStartingAnimation(const SceneContext& context, const Position& position, int row)
{
    const Object* model = context.Model(position.objectName);
    // An unknown object counts as having no animations and is passed over here, since
    // CheckPositions already reports the name and CheckObject reports a model without animations.
    const unsigned count = model ? model->GetAnimationsNumber() : 0;
    // The negative case is tested before the cast, which would turn -1 into a huge unsigned
    // number. With 3 animations, 0 to 2 pass and 3 is reported.
    if (count > 0 && (position.animation < 0 || static_cast<unsigned>(position.animation) >= count))
        context.game.report.Error(row, Quoted(position.objectName) + " starts in animation " +
                                           std::to_string(position.animation) + ", which it lacks (" +
                                           AnimationRange(count) + "): it starts in animation 0");
}
} // namespace

// Lets a finding point at the nearest known place: callers nest it, so a missing element falls
// back to its parent's row and finally to 0.
int RowOf(const TiXmlElement* element, int fallback)
{
    return element ? element->Row() : fallback;
}

// A text of exactly 80 characters is quoted whole. One of 100 is cut to its first 80, followed by
// "..." inside the quotes and " (100 characters)" after them.
std::string Quoted(const std::string& text)
{
    if (text.size() <= longestQuoted)
        return "\"" + text + "\"";
    return "\"" + text.substr(0, longestQuoted) + "...\"" + LengthNote(text);
}

// The same cut as Quoted but without the quotation marks, for text that is shown bare.
std::string Excerpt(const std::string& text)
{
    return text.size() <= longestQuoted ? text : text.substr(0, longestQuoted) + "..." + LengthNote(text);
}

// `count` must be at least 1: it is unsigned, so 0 would wrap around to a huge last number.
// CheckStartingAnimation calls it only after testing this.
std::string AnimationRange(unsigned count)
{
    return "its animations are numbered 0 to " + std::to_string(count - 1);
}

void CheckNamesOnce(GameContext& context, const std::vector<std::pair<std::string, int>>& namesAndRows,
                    const std::string& what, const std::string& consequence)
{
    std::map<std::string, int> firstRows;
    for (const auto& [name, row] : namesAndRows)
    {
        const auto [first, isFirst] = firstRows.emplace(name, row);
        if (!isFirst)
            context.report.Error(row, "a second " + what + " is named " + Quoted(name) + " (the first is at line " +
                                          std::to_string(first->second) + "): " + consequence);
    }
}

// Reports the file at `row` when the player could not use it, and otherwise may hand back its
// bytes. Nothing returned does not by itself mean a fault: for a sound file checked a second time
// the bytes are no longer kept, and only a font's are.
std::optional<std::string> CheckMediaFile(GameContext& context, const std::string& file, MediaKind kind,
                                          const std::string& what, int row)
{
    // The verdict is kept per file and kind, so a file used in many places is looked up and
    // examined once, while each use still gets its own error at its own row. The same file used as
    // an image and as a sound is judged twice.
    const auto [known, first] = context.media.try_emplace({file, kind});
    GameContext::MediaVerdict& verdict = known->second;
    std::optional<std::string> bytes;
    if (first)
    {
        FoundFile found = context.find(file);
        // The ignore rule is tested before the bytes, because a file can be on disk and still be
        // left out of the package; the message then names the rule to change.
        if (found.leftOutBy)
            verdict.fault = " is left out of the package by line " + std::to_string(found.leftOutBy->line) + " of " +
                            ignoreFileName + " (" + Quoted(found.leftOutBy->pattern) +
                            "), so the player does not find it";
        else if (!found.bytes)
            verdict.fault = " is neither in the game's folder or package nor on disk";
        else if (!IsReadableMedia(kind, *found.bytes))
            verdict.fault = Unreadable(kind) + ", so it loads nothing from it";
        else if (kind == MediaKind::Font)
            verdict.fontBytes = found.bytes;
        // The move comes last, after the format test and after a font's bytes were copied into the
        // verdict, since both still need them.
        bytes = std::move(found.bytes);
    }
    if (!verdict.fault.empty())
    {
        context.report.Error(row, what + Quoted(file) + verdict.fault);
        return std::nullopt;
    }
    return first ? std::move(bytes) : verdict.fontBytes;
}

std::vector<std::string> GameContext::SceneNames() const
{
    std::vector<std::string> names;
    for (const Scene& scene : game.scenes)
        names.push_back(scene.name);
    return names;
}

bool SceneContext::HasModel(const std::string& name) const
{
    return Model(name) != nullptr;
}

// Events may name a group wherever they name an object, so groups count here, while HasModel and
// Model leave them out.
bool SceneContext::HasObject(const std::string& name) const
{
    return HasModel(name) || std::any_of(scene.objectGroups.begin(), scene.objectGroups.end(),
                                         [&name](const ObjectGroup& group) { return group.name == name; });
}

// The scene's own objects are searched before the game's global ones, so a scene object hides a
// global one of the same name. The pointer belongs to the game's lists and must not outlive them.
const Object* SceneContext::Model(const std::string& name) const
{
    for (const auto* objects : {&scene.initialObjects, &game.game.globalObjects})
        for (const std::shared_ptr<Object>& object : *objects)
            if (object->GetName() == name)
                return object.get();
    return nullptr;
}

bool SceneContext::HasLayer(const std::string& name) const
{
    return std::any_of(scene.initialLayers.begin(), scene.initialLayers.end(),
                       [&name](const Layer& layer) { return layer.name == name; });
}

// Everything HasObject accepts, in the order it searches, as candidates for a suggestion. A name
// present in two lists appears twice.
std::vector<std::string> SceneContext::ObjectNames() const
{
    std::vector<std::string> names;
    for (const auto* objects : {&scene.initialObjects, &game.game.globalObjects})
        for (const std::shared_ptr<Object>& object : *objects)
            names.push_back(object->GetName());
    for (const ObjectGroup& group : scene.objectGroups)
        names.push_back(group.name);
    return names;
}

std::vector<std::string> SceneContext::LayerNames() const
{
    std::vector<std::string> names;
    for (const Layer& layer : scene.initialLayers)
        names.push_back(layer.name);
    return names;
}

std::string SceneContext::Named() const
{
    return "scene " + Quoted(scene.name);
}

void CheckImages(GameContext& context, const TiXmlElement* root)
{
    const TiXmlElement* images = Child(root, "Images");
    // The loaded images carry no row, so the nth element is paired with the nth image to get one.
    // This relies on both being in the same order, and the bound test keeps extra elements from
    // reading past the end.
    std::size_t index = 0;
    ForEachChild(images,
                 [&](const TiXmlElement* element)
                 {
                     if (index < context.game.images.size())
                     {
                         const Image& image = context.game.images[index++];
                         CheckMediaFile(context, image.file, MediaKind::Image,
                                        "image " + Quoted(image.name) + ": the file ", element->Row());
                     }
                 });
    const int row = RowOf(images, RowOf(root, 0));
    // Looked up directly and not through CheckMediaFile, because a problem with this file is a
    // warning with its own wording and not an error.
    const FoundFile blankFile = context.find("vide.png");
    // A file left out by an ignore rule counts as missing even if its bytes were found.
    const std::optional<std::string> blank = blankFile.leftOutBy ? std::nullopt : blankFile.bytes;
    if (!blank)
        context.report.Warning(row, "no \"vide.png\" beside the game: the player logs that it is missing, and a "
                                    "sprite whose image is missing draws nothing");
    else if (!IsReadableMedia(MediaKind::Image, *blank))
        context.report.Warning(row, "\"vide.png\"" + Unreadable(MediaKind::Image) +
                                        ": the player logs it, and a sprite whose image is missing draws nothing");

    const LoadingScreen& loading = context.game.loadingScreen;
    // The file matters only when the loading screen is set to show an image and names one. The row
    // falls back to the root's when the description has no such element.
    if (loading.imageAfficher && !loading.image.empty())
        CheckMediaFile(context, loading.image, MediaKind::Image, "the loading screen's image: the file ",
                       RowOf(Child(Child(Child(root, "Info"), "Chargement"), "Image"), RowOf(root, 0)));
}

// Walks the elements and the loaded objects side by side, the elements giving the rows and the
// objects the content. Names are gathered on the way and compared once the list is complete, so
// repeats are reported after the faults of the objects themselves.
void CheckObjects(GameContext& context, const std::vector<std::shared_ptr<Object>>& objects, const TiXmlElement* list,
                  const std::string& owner)
{
    std::vector<std::pair<std::string, int>> namesAndRows;
    std::size_t index = 0;
    ForEachFrom(list, "Objet",
                [&](const TiXmlElement* element)
                {
                    if (index >= objects.size())
                        return;
                    const Object& object = *objects[index++];
                    namesAndRows.emplace_back(object.GetName(), element->Row());
                    CheckObject(context, object, element);
                });
    CheckNamesOnce(context, namesAndRows, owner);
}

void CheckGroups(const SceneContext& context, const TiXmlElement* list)
{
    std::vector<std::pair<std::string, int>> namesAndRows;
    std::size_t index = 0;
    ForEachFrom(list, "Groupe",
                [&](const TiXmlElement* element)
                {
                    // The index advances only when a group is taken, which keeps it on the group
                    // that matches the element.
                    if (index < context.scene.objectGroups.size())
                        namesAndRows.emplace_back(context.scene.objectGroups[index++].name, element->Row());
                });
    CheckNamesOnce(context.game, namesAndRows, "group of " + context.Named(),
                   "the player picks the objects of both as those of one group");
}

// The checks are independent, so one position can be reported both for an unknown object and for a
// missing layer, each at the position's own row with a near name suggested where there is one.
void CheckPositions(const SceneContext& context, const TiXmlElement* list)
{
    const std::vector<Position>& positions = context.scene.initialObjectsPositions;
    std::size_t index = 0;
    ForEachChild(list,
                 [&](const TiXmlElement* element)
                 {
                     if (index >= positions.size())
                         return;
                     const Position& position = positions[index++];
                     Report& report = context.game.report;
                     // HasModel and not HasObject: a position places one object, so the name of a
                     // group is refused here.
                     if (!context.HasModel(position.objectName))
                         report.Error(element->Row(), "an initial position names " + Quoted(position.objectName) +
                                                          ", which is no object of " + context.Named() +
                                                          " or of the game" +
                                                          Suggestion(position.objectName, context.ObjectNames()));
                     CheckStartingAnimation(context, position, element->Row());
                     if (!context.HasLayer(position.layer))
                         report.Error(element->Row(), Quoted(position.objectName) + " is placed on the layer " +
                                                          Quoted(position.layer) + ", which " + context.Named() +
                                                          " lacks: it is not drawn" +
                                                          Suggestion(position.layer, context.LayerNames()));
                 });
}
