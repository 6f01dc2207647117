#include "runtime/RuntimeScene.h"

#include "model/Game.h"
#include "runtime/SoundManager.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <iostream>

Layer RuntimeScene::badLayer;

namespace
{
sf::View WholeWindowView(const Game* game)
{
    const float width = game ? static_cast<float>(game->windowWidth) : 800.f;
    const float height = game ? static_cast<float>(game->windowHeight) : 600.f;
    return sf::View(sf::FloatRect(0, 0, width, height));
}
}

RuntimeScene::RuntimeScene(sf::RenderWindow* renderWindow_, Game* game_)
    : renderWindow(renderWindow_), game(game_), soundManager(SoundManager::GetInstance())
{
    if (renderWindow)
        renderWindow->setMouseCursorVisible(true);
    Layer baseLayer;
    baseLayer.view = WholeWindowView(game);
    initialLayers.push_back(baseLayer);
}

RuntimeScene::RuntimeScene(const RuntimeScene& other) : Scene(other)
{
    CopyRuntimeState(other);
}

RuntimeScene& RuntimeScene::operator=(const RuntimeScene& other)
{
    if (this != &other)
    {
        Scene::operator=(other);
        CopyRuntimeState(other);
    }
    return *this;
}

void RuntimeScene::CopyRuntimeState(const RuntimeScene& other)
{
    renderWindow = other.renderWindow;
    game = other.game;
    soundManager = other.soundManager;
    running = other.running;
    variables = other.variables;
    texts = other.texts;
    timers = other.timers;
    pauseTime = other.pauseTime;
    errors = other.errors;
    firstLoop = other.firstLoop;
    realElapsedTime = other.realElapsedTime;
    elapsedTime = other.elapsedTime;
    timeScale = other.timeScale;
    timeFromStart = other.timeFromStart;
    mouseX = other.mouseX;
    mouseY = other.mouseY;

    // Instances are copied, never shared, and report to this scene.
    objects = CopyObjects(other.objects);
    for (const auto& object : objects)
        object->errorReport = &errors;
}

const Layer& RuntimeScene::GetLayer(const std::string& name) const
{
    for (const Layer& layer : initialLayers)
        if (layer.name == name)
            return layer;
    std::cout << "Impossible de trouver le calque \"" << name << "\".";
    return badLayer;
}

Layer& RuntimeScene::ModLayer(const std::string& name)
{
    return const_cast<Layer&>(static_cast<const RuntimeScene&>(*this).GetLayer(name));
}
