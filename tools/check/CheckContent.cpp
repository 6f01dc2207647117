// The content of a game besides its events: images, object models, initial positions and the
// names a scene's events may use.

#include "check/CheckContext.h"

#include "check/NearestName.h"
#include "model/Object.h"
#include "model/XmlReading.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

using namespace xmlread;

namespace
{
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
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const char* single = child->Attribute("image");
        const char* list = child->Attribute("Images");
        if ((single && image == single) || (list && std::strstr(list, image.c_str())))
            return child;
        if (const TiXmlElement* found = ElementUsingImage(child, image))
            return found;
    }
    return nullptr;
}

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

void CheckFile(GameContext& context, const std::string& file, const std::string& what, int row)
{
    if (!context.exists(file))
        context.report.Error(row, what + ": the file " + Quoted(file) +
                                      " is neither in the game's folder or package nor on disk");
}
} // namespace

int RowOf(const TiXmlElement* element, int fallback)
{
    return element ? element->Row() : fallback;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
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
    const auto named = [&name](const std::shared_ptr<Object>& object) { return object->GetName() == name; };
    return std::any_of(scene.initialObjects.begin(), scene.initialObjects.end(), named) ||
           std::any_of(game.game.globalObjects.begin(), game.game.globalObjects.end(), named);
}

bool SceneContext::HasObject(const std::string& name) const
{
    return HasModel(name) || std::any_of(scene.objectGroups.begin(), scene.objectGroups.end(),
                                         [&name](const ObjectGroup& group) { return group.name == name; });
}

bool SceneContext::HasLayer(const std::string& name) const
{
    return std::any_of(scene.initialLayers.begin(), scene.initialLayers.end(),
                       [&name](const Layer& layer) { return layer.name == name; });
}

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
    std::size_t index = 0;
    ForEachChild(images,
                 [&](const TiXmlElement* element)
                 {
                     if (index < context.game.images.size())
                     {
                         const Image& image = context.game.images[index++];
                         CheckFile(context, image.file, "image " + Quoted(image.name), element->Row());
                     }
                 });
    if (!context.exists("vide.png"))
        context.report.Warning(RowOf(images, RowOf(root, 0)),
                               "no \"vide.png\" beside the game: the player logs that it is missing, and a sprite "
                               "whose image is missing draws nothing");

    const LoadingScreen& loading = context.game.loadingScreen;
    if (loading.imageAfficher && !loading.image.empty())
        CheckFile(context, loading.image, "the loading screen's image",
                  RowOf(Child(Child(Child(root, "Info"), "Chargement"), "Image"), RowOf(root, 0)));
}

void CheckObjects(GameContext& context, const std::vector<std::shared_ptr<Object>>& objects, const TiXmlElement* list)
{
    std::size_t index = 0;
    ForEachFrom(list, "Objet",
                [&](const TiXmlElement* element)
                {
                    if (index < objects.size())
                        CheckObject(context, *objects[index++], element);
                });
}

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
                     if (!context.HasModel(position.objectName))
                         report.Error(element->Row(), "an initial position names " + Quoted(position.objectName) +
                                                          ", which is no object of " + context.Named() +
                                                          " or of the game" +
                                                          Suggestion(position.objectName, context.ObjectNames()));
                     if (!context.HasLayer(position.layer))
                         report.Error(element->Row(), Quoted(position.objectName) + " is placed on the layer " +
                                                          Quoted(position.layer) + ", which " + context.Named() +
                                                          " lacks: it is not drawn" +
                                                          Suggestion(position.layer, context.LayerNames()));
                 });
}
