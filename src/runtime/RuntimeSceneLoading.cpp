// Loading a scene description into a runtime scene: copies of the models bound to their images,
// one instance per initial position, events prepared. The description itself is only read, so
// loading a scene again finds it as it was the first time.
#include "runtime/RuntimeScene.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "model/Game.h"
#include "runtime/EventsRunner.h"
#include "runtime/ImageManager.h"

#include <unordered_map>

namespace
{
// Gives the sprite a fresh drawable of its image, or of the fallback image when the game has
// no image of that name.
void BindSprite(Sprite& sprite, const ImageManager& images)
{
    sprite.SetSprite(sf::Sprite(images.GetTexture(sprite.image)));
    sprite.imagePixels = &images.GetImage(sprite.image);
}

void BindDirection(Direction& direction, const Object& object, const ImageManager& images, ErrorReport& errors)
{
    // Drawn objects need a sprite in every direction: an empty one shows the fallback image.
    if (direction.sprites.empty())
    {
        direction.AddSprite(Sprite());
        BindSprite(direction.sprites.back(), images);
        return;
    }
    for (Sprite& sprite : direction.sprites)
    {
        if (!images.HasImage(sprite.image))
            errors.Add("L'image \"" + sprite.image + "\" pour l'objet nommé \""_latin1 + object.GetName() +
                           "\" n'a pas pu être trouvée."_latin1,
                       sprite.image, object.GetName(), -1, 2);
        BindSprite(sprite, images);
    }
}

void BindObject(Object& object, const ImageManager& images, ErrorReport& errors)
{
    for (unsigned a = 0; a < object.GetAnimationsNumber(); ++a)
    {
        Animation& animation = *object.GetAnimationToModify(a);
        for (unsigned d = 0; d < animation.GetDirectionsNumber(); ++d)
            BindDirection(*animation.GetDirectionToModify(static_cast<int>(d)), object, images, errors);
    }
}

void BindObjects(const std::vector<std::shared_ptr<Object>>& models, const ImageManager& images, ErrorReport& errors)
{
    for (std::size_t k = 0; k < models.size(); ++k)
    {
        MessageLoading("Chargement des images de l'objet : " + models[k]->GetName(),
                       LoadingPercentage(k, models.size()));
        BindObject(*models[k], images, errors);
    }
}

// An instance of the model, at the position, reporting to the scene; reported when no model has
// the name.
void PlaceInstance(RuntimeScene& runtimeScene, const Position& position, const ModelsByName& models)
{
    const auto found = models.find(position.objectName);
    if (found == models.end())
    {
        runtimeScene.errors.Add("N'a pas pu trouver et positionner l'objet nommé "_latin1 + position.objectName +
                                    " ( N'existe pas dans la liste des objets de la scène ou globale )"_latin1,
                                "", position.objectName, -1, 2);
        return;
    }

    if (!runtimeScene.RoomForInstance(position.objectName))
        return;
    auto instance = std::make_shared<RuntimeObject>(found->second, &runtimeScene.errors);
    instance->SetX(position.x);
    instance->SetY(position.y);
    instance->SetPlan(position.plan);
    instance->SetAnim(position.animation);
    instance->SetDirec(position.direction);
    instance->SetLayer(position.layer);
    runtimeScene.objects.push_back(instance);
}
} // namespace

ModelsByName RuntimeScene::IndexModels() const
{
    ModelsByName models;
    for (const auto* list : {&initialObjects, &globalObjects})
        for (const auto& model : *list)
            models.emplace(model->GetName(), model);
    return models;
}

bool RuntimeScene::LoadFromScene(const Scene& scene, const Game& loadedGame, const ImageManager& imageManager)
{
    variables = ListVariable();
    objects.clear();
    texts.clear();
    timers.clear();
    firstLoop = true;
    elapsedTime = realElapsedTime = pauseTime = timeFromStart = 0;

    // Copies of the models, bound below; the positions are read from the description.
    initialObjects = CopyObjects(scene.initialObjects);
    globalObjects = CopyObjects(loadedGame.globalObjects);
    objectGroups = scene.objectGroups;
    initialLayers = scene.initialLayers;
    events = scene.events;
    backgroundColorR = scene.backgroundColorR;
    backgroundColorG = scene.backgroundColorG;
    backgroundColorB = scene.backgroundColorB;
    name = scene.name;
    title = scene.title;

    // Every camera starts on the whole window.
    const sf::View wholeWindow(
        sf::FloatRect(0, 0, static_cast<float>(loadedGame.windowWidth), static_cast<float>(loadedGame.windowHeight)));
    for (Layer& layer : initialLayers)
        layer.view = wholeWindow;

    BindObjects(initialObjects, imageManager, errors);
    BindObjects(globalObjects, imageManager, errors);

    const ModelsByName models = IndexModels();
    const std::vector<Position>& positions = scene.initialObjectsPositions;
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        MessageLoading("Positionnement de l'objet : " + positions[i].objectName,
                       LoadingPercentage(i, positions.size()));
        PlaceInstance(*this, positions[i], models);
    }

    if (eventsRunner)
        eventsRunner->PrepareEvents(*this, loadedGame);
    MessageLoading("Chargement de la scène terminé"_latin1, 100);
    frameClock.Restart();
    return true;
}
