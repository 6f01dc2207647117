#include "player/GameWindow.h"

#include "model/Game.h"
#include "runtime/Latin1String.h"

#include <algorithm>

namespace
{
// The windowing system refuses a zero size and stalls on huge ones.
constexpr int maxGameWindowSide = 16384;

unsigned WindowSide(int side)
{
    return static_cast<unsigned>(std::clamp(side, 1, maxGameWindowSide));
}
}

sf::String WindowTitle(const std::string& latin1Title)
{
    return Latin1String(latin1Title.substr(0, maxWindowTitleLength));
}

void OpenGameWindow(sf::RenderWindow& window, const Game& game)
{
    const sf::ContextSettings context(24, 8, 0);
    window.create(sf::VideoMode(WindowSide(game.windowWidth), WindowSide(game.windowHeight), 32), "",
                  sf::Style::Close, context);
    window.setFramerateLimit(static_cast<unsigned>(std::max(game.maxFPS, 0)));
    window.setVerticalSyncEnabled(game.verticalSync);
}

RuntimeSceneRunner::RuntimeSceneRunner(sf::RenderWindow& window_, Game& game_, const ImageManager& imageManager_)
    : window(window_), game(game_), imageManager(imageManager_), scene(&window_, &game_)
{
}

bool RuntimeSceneRunner::LoadScene(int index)
{
    if (index < 0 || index >= static_cast<int>(game.scenes.size()))
        return false;
    scene = RuntimeScene(&window, &game);
    return scene.LoadFromScene(game.scenes[index], game, imageManager);
}
