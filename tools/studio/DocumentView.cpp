/*
 * Builds the page's JSON for a whole game from the loaded model, with names and texts turned into
 * UTF-8 by ToPage. Image sizes are gathered first, because automatic centres depend on them in
 * every sprite shown afterwards. For each scene, prepared copies of the objects let a
 * RuntimeObject settle which sprite an instance shows. The events come from the XML document
 * instead and are joined to the scenes by index, so the game and the document must describe the
 * same scenes in the same order.
 */
#include "studio/DocumentView.h"

#include "model/Game.h"
#include "runtime/RuntimeObject.h"
#include "studio/Elements.h"
#include "studio/EventsView.h"
#include "studio/GameFolder.h"

#include <tinyxml.h>

#include <map>
#include <memory>
#include <unordered_map>

using nlohmann::json;

namespace
{
using ImageSizes = std::map<std::string, std::pair<int, int>>;

json PointView(const Point& point)
{
    return {{"name", ToPage(point.name)}, {"x", point.x}, {"y", point.y}};
}

// The centre the player uses: the middle of the image when automatic.
Point CentreOf(const Sprite& sprite, const ImageSizes& sizes)
{
    // Starts from the stored point, so its name is kept, and so is its place when the image's size
    // is unknown. Halves are whole numbers: a 33 by 20 image has its centre at 16, 10.
    Point centre = sprite.centre;
    if (const auto size = sizes.find(sprite.image); sprite.automaticCentre && size != sizes.end())
    {
        centre.x = size->second.first / 2;
        centre.y = size->second.second / 2;
    }
    return centre;
}

// The centre sent is the computed one, not the stored one; "automaticCentre" tells the page which
// of the two rules gave it.
json SpriteView(const Sprite& sprite, const ImageSizes& sizes)
{
    json points = json::array();
    for (const Point& point : sprite.points)
        points.push_back(PointView(point));
    return {{"image", ToPage(sprite.image)},
            {"origin", PointView(sprite.origine)},
            {"centre", PointView(CentreOf(sprite, sizes))},
            {"automaticCentre", sprite.automaticCentre},
            {"points", points}};
}

json ObjectView(const Object& object, const ImageSizes& sizes)
{
    json animations = json::array();
    for (unsigned a = 0; a < object.GetAnimationsNumber(); ++a)
    {
        const Animation& animation = object.GetAnimation(a);
        json directions = json::array();
        // A rotating animation is drawn from its first direction alone, so only that one is
        // listed, while "directionCount" keeps the full number: 8 stored directions give 1 listed
        // and a count of 8. The minimum also covers an animation with no direction, where reading
        // direction 0 would be out of range.
        const unsigned count =
            animation.typeNormal ? animation.GetDirectionsNumber() : std::min(1u, animation.GetDirectionsNumber());
        for (unsigned d = 0; d < count; ++d)
        {
            const Direction& direction = animation.GetDirection(static_cast<int>(d));
            json sprites = json::array();
            for (const Sprite& sprite : direction.sprites)
                sprites.push_back(SpriteView(sprite, sizes));
            directions.push_back(
                {{"loop", direction.loop}, {"time", direction.timeBetweenFrames}, {"sprites", sprites}});
        }
        animations.push_back({{"rotating", !animation.typeNormal},
                              {"directionCount", animation.GetDirectionsNumber()},
                              {"directions", directions}});
    }
    return {{"name", ToPage(object.GetName())}, {"animations", animations}};
}

json ObjectsView(const std::vector<std::shared_ptr<Object>>& objects, const ImageSizes& sizes)
{
    json list = json::array();
    for (const auto& object : objects)
        list.push_back(ObjectView(*object, sizes));
    return list;
}

// Models as the scene loader prepares them: every empty direction gets one sprite of no image.
using Models = std::unordered_map<std::string, std::shared_ptr<Object>>;
// The scene's own objects are visited before the global ones and the first of a name is kept, so a
// scene object hides a global one of the same name.
Models PreparedModels(const Scene& scene, const Game& game)
{
    Models models;
    for (const auto* list : {&scene.initialObjects, &game.globalObjects})
        for (const auto& model : *list)
        {
            if (models.count(model->GetName()))
                continue;
            // The blank sprites go into a copy, since the shared original belongs to the game and
            // is what ObjectsView lists as the object's real sprites.
            auto prepared = std::make_shared<Object>(*model);
            for (unsigned a = 0; a < prepared->GetAnimationsNumber(); ++a)
            {
                Animation& animation = *prepared->GetAnimationToModify(a);
                for (unsigned d = 0; d < animation.GetDirectionsNumber(); ++d)
                    if (Direction* direction = animation.GetDirectionToModify(static_cast<int>(d));
                        direction->sprites.empty())
                        direction->AddSprite(Sprite());
            }
            models.emplace(model->GetName(), prepared);
        }
    return models;
}

// What the first frame shows of an instance: null when the player draws nothing for it.
json LookOf(const Position& position, const Models& models, const ImageSizes& sizes)
{
    const auto found = models.find(position.objectName);
    // Null covers two cases: an instance whose object is in neither list, and an object without
    // any animation.
    if (found == models.end() || found->second->GetAnimationsNumber() == 0)
        return nullptr;
    RuntimeObject instance(found->second);
    // The animation is set before the direction, because a direction is one of the current
    // animation's. Both are read back from the instance below, not from the position, so the page
    // gets the values the runtime object really holds.
    instance.SetAnim(position.animation);
    instance.SetDirec(position.direction);
    const Animation& animation = instance.GetAnimation(instance.GetAnim());
    // Sprite 0 can be asked for because PreparedModels put a blank sprite in each empty direction.
    const Sprite& sprite = animation.GetDirection(instance.GetDirec()).GetSprite(0);
    const Point centre = CentreOf(sprite, sizes);
    // For a rotating animation the direction number is itself the angle: direction 90 gives angle
    // 90. In a normal animation direction 3 selects other sprites, so the angle stays 0 and
    // "direction" is 3.
    return {{"image", ToPage(sprite.image)},
            {"originX", sprite.origine.x},
            {"originY", sprite.origine.y},
            {"centreX", centre.x},
            {"centreY", centre.y},
            {"rotating", !animation.typeNormal},
            {"angle", animation.typeNormal ? 0 : instance.GetDirec()},
            {"animation", instance.GetAnim()},
            {"direction", instance.GetDirec()}};
}

json SceneView(const Scene& scene, const Game& game, const ImageSizes& sizes)
{
    json layers = json::array();
    for (const Layer& layer : scene.initialLayers)
        layers.push_back({{"name", ToPage(layer.name)}, {"visible", layer.visibility}});
    json groups = json::array();
    for (const ObjectGroup& group : scene.objectGroups)
    {
        json members = json::array();
        for (const std::string& member : group.objects)
            members.push_back(ToPage(member));
        groups.push_back({{"name", ToPage(group.name)}, {"objects", members}});
    }
    // Prepared once for the scene and shared by its instances, as copying the objects for each
    // instance would repeat the same work.
    const Models models = PreparedModels(scene, game);
    json instances = json::array();
    // An instance carries its animation and direction as stored, and again in "look" as the player
    // takes them; the two can differ, and the stored ones are what an edit changes.
    for (const Position& position : scene.initialObjectsPositions)
        instances.push_back({{"object", ToPage(position.objectName)},
                             {"x", position.x},
                             {"y", position.y},
                             {"plan", position.plan},
                             {"layer", ToPage(position.layer)},
                             {"animation", position.animation},
                             {"direction", position.direction},
                             {"look", LookOf(position, models, sizes)}});
    return {{"name", ToPage(scene.name)},
            {"title", ToPage(scene.title)},
            {"colour", {{"r", scene.backgroundColorR}, {"v", scene.backgroundColorG}, {"b", scene.backgroundColorB}}},
            {"layers", layers},
            {"groups", groups},
            {"objects", ObjectsView(scene.initialObjects, sizes)},
            {"instances", instances}};
}

// The keys are the model's own field names. Only the text and the image name need ToPage, the
// other values being numbers or flags.
json LoadingView(const LoadingScreen& loading)
{
    return {{"afficher", loading.afficher},   {"border", loading.border},
            {"smooth", loading.smooth},       {"width", loading.width},
            {"height", loading.height},       {"texteAfficher", loading.texteAfficher},
            {"texte", ToPage(loading.texte)}, {"texteXPos", loading.texteXPos},
            {"texteYPos", loading.texteYPos}, {"imageAfficher", loading.imageAfficher},
            {"image", ToPage(loading.image)}};
}

// How many sprites show each image.
std::map<std::string, int> ImageUses(const Game& game)
{
    // Counts sprites, not objects: one object showing an image in 4 sprites adds 4. Keys stay in
    // the game's own encoding so that DocumentView can look them up by image.name.
    std::map<std::string, int> uses;
    auto count = [&](const std::vector<std::shared_ptr<Object>>& objects)
    {
        for (const auto& object : objects)
            for (unsigned a = 0; a < object->GetAnimationsNumber(); ++a)
            {
                const Animation& animation = object->GetAnimation(a);
                // Every stored direction counts, including those of a rotating animation that
                // ObjectView does not list, since their sprites still refer to the image.
                for (unsigned d = 0; d < animation.GetDirectionsNumber(); ++d)
                    for (const Sprite& sprite : animation.GetDirection(static_cast<int>(d)).sprites)
                        ++uses[sprite.image];
            }
    };
    // Global objects are counted once, outside the scenes, so their uses do not grow with the
    // number of scenes.
    count(game.globalObjects);
    for (const Scene& scene : game.scenes)
        count(scene.initialObjects);
    return uses;
}

json GameSettings(const Game& game)
{
    json extensions = json::array();
    for (const std::string& name : game.extensionsUsed)
        extensions.push_back(ToPage(name));
    return {{"name", ToPage(game.name)},
            {"author", ToPage(game.author)},
            {"windowWidth", game.windowWidth},
            {"windowHeight", game.windowHeight},
            {"maxFPS", game.maxFPS},
            {"minFPS", game.minFPS},
            {"verticalSync", game.verticalSync},
            {"extensions", extensions},
            {"loading", LoadingView(game.loadingScreen)}};
}
} // namespace

json DocumentView(const Game& game, const TiXmlDocument& document, const GameFolder& folder)
{
    ImageSizes sizes;
    json images = json::array();
    const std::map<std::string, int> uses = ImageUses(game);
    // This loop has to finish before any object or scene is viewed, because CentreOf reads the
    // sizes it fills.
    for (const Image& image : game.images)
    {
        const auto size = folder.ImageSize(image.file);
        // An image whose size cannot be had is still listed, as 0 by 0, but stays out of the map,
        // so its sprites keep their stored centre. The key is the unconverted name, as sprites
        // refer to it; emplace keeps the first of two images with the same name.
        if (size)
            sizes.emplace(image.name, *size);
        const auto used = uses.find(image.name);
        images.push_back({{"name", ToPage(image.name)},
                          {"file", ToPage(image.file)},
                          {"smooth", image.smooth},
                          {"width", size ? size->first : 0},
                          {"height", size ? size->second : 0},
                          {"uses", used != uses.end() ? used->second : 0}});
    }
    json scenes = json::array();
    for (const Scene& scene : game.scenes)
        scenes.push_back(SceneView(scene, game, sizes));
    // The events as written, which the reader would turn into records of its own.
    const TiXmlElement* root = document.RootElement();
    // A document without a root or a scene list leaves the pointer null, and the loop below then
    // does nothing.
    const TiXmlElement* list = root ? root->FirstChildElement("Scenes") : nullptr;
    std::size_t index = 0;
    // Walks the elements and the scenes in step, the first element with scenes[0] and so on, and
    // stops at the end of the shorter. Every child element counts, whatever its name.
    for (const TiXmlElement* scene = list ? list->FirstChildElement() : nullptr; scene && index < scenes.size();
         scene = scene->NextSiblingElement(), ++index)
        scenes[index]["events"] = EventListView(scene->FirstChildElement("Events"));
    return {{"game", GameSettings(game)},
            {"images", images},
            {"globalObjects", ObjectsView(game.globalObjects, sizes)},
            {"scenes", scenes}};
}
