/*
 * Sets up and copies a running scene, and does its per-frame bookkeeping outside drawing. In each
 * step, RenderAndStep takes in window events, the mouse and the clock before the scene's events
 * run, and clears out deleted objects after them. The state these steps leave, such as
 * elapsedTime, mouseX and running, lives in RuntimeSceneState. The window, the game and the media
 * may each be null, so the methods test them before use.
 */
#include "runtime/RuntimeScene.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "model/Game.h"
#include "runtime/GameMedia.h"
#include "runtime/SceneWindow.h"

#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <cmath>

const Layer RuntimeScene::badLayer;

namespace
{
// The first layer of that name; none, with a message, when there is none.
template <class Layers> auto FindLayer(Layers& layers, const std::string& name) -> decltype(&layers.front())
{
    // The result points into the container itself, so it dangles once the layers are reassigned,
    // as LoadFromScene does.
    for (auto& layer : layers)
        if (layer.name == name)
            return &layer;
    LogLine("Impossible de trouver le calque \"" + name + "\".");
    return nullptr;
}

sf::View WholeWindowView(const Game* game)
{
    const float width = game ? static_cast<float>(game->windowWidth) : 800.f;
    const float height = game ? static_cast<float>(game->windowHeight) : 600.f;
    return sf::View(sf::FloatRect(0, 0, width, height));
}
} // namespace

RuntimeScene::RuntimeScene(SceneWindow* renderWindow_, const Game* game_, std::shared_ptr<InputState> input_)
{
    renderWindow = renderWindow_;
    game = game_;
    // A shared input state may come from an earlier scene, so the cursor is made visible again
    // below, in the state and in the window alike.
    input = input_ ? std::move(input_) : std::make_shared<InputState>();
    gameVariables = std::make_shared<ListVariable>();
    input->cursorVisible = true;
    if (renderWindow)
        renderWindow->SetCursorVisible(true);
    // The scene's single unnamed layer shows the whole window until a scene is loaded.
    Layer baseLayer;
    baseLayer.view = WholeWindowView(game);
    initialLayers = {baseLayer};
}

// The copied media pointer may refer to the other scene's own media; ownMedia is shared along with
// it and keeps it alive.
RuntimeScene::RuntimeScene(const RuntimeScene& other) : Scene(other), RuntimeSceneState(other)
{
    CopyInstances(other);
}

RuntimeScene& RuntimeScene::operator=(const RuntimeScene& other)
{
    if (this != &other)
    {
        Scene::operator=(other);
        RuntimeSceneState::operator=(other);
        CopyInstances(other);
    }
    return *this;
}

// Instances are copied, never shared, and report to this scene.
void RuntimeScene::CopyInstances(const RuntimeScene& other)
{
    // Built aside, then assigned in one go.
    ObjList copies;
    copies.reserve(other.objects.size());
    for (const auto& object : other.objects)
    {
        copies.push_back(std::make_shared<RuntimeObject>(*object));
        copies.back()->ReportTo(&errors);
    }
    objects = copies;
}

const Layer& RuntimeScene::GetLayer(const std::string& name) const
{
    const Layer* layer = FindLayer(initialLayers, name);
    return layer ? *layer : badLayer;
}

Layer* RuntimeScene::ModLayer(const std::string& name)
{
    return FindLayer(initialLayers, name);
}

bool RuntimeScene::RoomForInstance(const std::string& name)
{
    // Nothing is reserved: the caller adds the instance itself. With a maximum of 3, a scene
    // holding 2 accepts one more and a scene holding 3 refuses.
    if (objects.size() < maxInstances)
        return true;
    errors.Add("N'a pas pu créer l'objet nommé "_latin1 + name + " : la scène compte déjà "_latin1 +
                   std::to_string(maxInstances) + " objets.",
               "", name, -1, 2);
    return false;
}

void RuntimeScene::ManageRenderTargetEvents()
{
    // Comes before the window test, so a scene without a window starts its input frame too.
    input->StartFrame();
    if (!renderWindow)
        return;
    sf::Event event;
    while (renderWindow->PollEvent(event))
    {
        input->OnEvent(event);
        if (event.type == sf::Event::Closed)
            running = false;
    }
}

void RuntimeScene::UpdateMousePos()
{
    // Without a window the last stored position stays.
    if (!renderWindow)
        return;
    const sf::Vector2i position = renderWindow->MousePosition();
    mouseX = static_cast<float>(position.x);
    mouseY = static_cast<float>(position.y);
}

sf::Vector2u RuntimeScene::WindowSize() const
{
    if (renderWindow)
        return renderWindow->Size();
    // A negative size would wrap to a huge unsigned value, hence the floor at 0.
    if (game)
        return sf::Vector2u(std::max(game->windowWidth, 0), std::max(game->windowHeight, 0));
    return sf::Vector2u(800, 600);
}

WorldPoint RuntimeScene::MouseInWorld(const sf::View& camera) const
{
    return PixelToWorld(camera, WindowSize(), std::trunc(mouseX), std::trunc(mouseY));
}

// With 0.5 s measured, 0.3 s of it paused, and a minFPS of 10, the remaining 0.2 s is capped to
// 0.1 s; a timeScale of 2 then makes elapsedTime 0.2 s.
void RuntimeScene::UpdateTime()
{
    // Time spent in dialogs is not game time; clock jitter must not make time run backwards.
    realElapsedTime = std::max(0.f, frameClock.NextFrame() - pauseTime);
    // A slow frame never counts for more than one frame at the minimum rate.
    if (game && game->minFPS > 0)
        realElapsedTime = std::min(realElapsedTime, 1.f / game->minFPS);
    // Cleared once subtracted, so a pause counts against one frame only; any excess over that
    // frame is dropped.
    pauseTime = 0;

    elapsedTime = realElapsedTime * timeScale;
    timeFromStart += elapsedTime;
    for (ManualTimer& timer : timers)
        if (!timer.paused)
            timer.time += elapsedTime;
}

GameMedia& RuntimeScene::Media()
{
    // Later calls find media set and return the same object.
    if (!media)
    {
        ownMedia = std::make_shared<GameMedia>();
        media = ownMedia.get();
    }
    return *media;
}

// Without media, nothing was played.
void RuntimeScene::GestionMusique()
{
    if (media)
        media->sounds.DropFinished();
}

void RuntimeScene::GestionObjets()
{
    // Runs between the events and Render, so objects the events deleted are gone before the
    // drawing order is built.
    objects.RemoveDeleted();
}

bool RuntimeScene::StopMusic()
{
    if (media)
        media->sounds.StopAll();
    return true;
}
