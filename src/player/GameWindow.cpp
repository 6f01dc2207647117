#include "player/GameWindow.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "model/Game.h"
#include "player/XErrors.h"
#include "runtime/Latin1String.h"

#include <algorithm>
#include <memory>

namespace
{
// The windowing system refuses a zero size and stalls on huge ones.
constexpr int maxGameWindowSide = 16384;

unsigned WindowSide(int side)
{
    return static_cast<unsigned>(std::clamp(side, 1, maxGameWindowSide));
}

sf::VideoMode GameVideoMode(const Game& game)
{
    return sf::VideoMode(WindowSide(game.windowWidth), WindowSide(game.windowHeight), 32);
}

// The game's size at 32 bits per pixel, a 24-bit depth and 8-bit stencil buffer, no antialiasing,
// and the game's frame-rate limit.
void CreateGameWindow(sf::RenderWindow& window, const Game& game, const sf::String& title, sf::Uint32 style)
{
    window.create(GameVideoMode(game), title, style, sf::ContextSettings(24, 8, 0));
    window.setFramerateLimit(static_cast<unsigned>(std::max(game.maxFPS, 0)));
}

// The graphics library switches to the best mode the screen has when the game's size is not one
// of them, and fails when the screen reports none (a virtual display may have nothing to switch to).
bool CanShowFullScreen(const Game& game)
{
    return GameVideoMode(game).isValid() || !sf::VideoMode::getFullscreenModes().empty();
}
} // namespace

sf::String WindowTitle(const std::string& latin1Title)
{
    return Latin1String(latin1Title.substr(0, maxWindowTitleLength));
}

void OpenGameWindow(sf::RenderWindow& window, const Game& game)
{
    CreateGameWindow(window, game, "", sf::Style::Close);
    window.setVerticalSyncEnabled(game.verticalSync);
}

void RecreateGameWindow(RuntimeScene& scene)
{
    if (!scene.renderWindow || !scene.game)
        return;
    const Game& game = *scene.game;
    if (game.fullScreen && !CanShowFullScreen(game))
    {
        EcrireLog("Affichage", "Aucun mode plein écran n'est disponible : la fenêtre reste telle quelle"_latin1);
        return;
    }
    sf::RenderWindow& window = *scene.renderWindow;
    CreateGameWindow(window, game, WindowTitle(scene.title),
                     game.fullScreen ? sf::Style::Fullscreen | sf::Style::Close : sf::Style::Close);
    window.setVerticalSyncEnabled(false);
    window.setMouseCursorVisible(scene.input->cursorVisible);
    window.setActive(true);
    // Keys held in the window that is gone send their release events to nobody.
    scene.input->ReleaseAll();
}

RuntimeSceneRunner::RuntimeSceneRunner(sf::RenderWindow& window_, Game& game_, const ImageManager& imageManager_)
    : window(window_), game(game_), imageManager(imageManager_), input(std::make_shared<InputState>()),
      scene(&window_, &game_, input)
{
}

bool RuntimeSceneRunner::IsRunning()
{
    // Such a window sends no close event: the game would play on, unseen, for ever.
    if (scene.running && WindowWasDestroyed(window.getSystemHandle()))
    {
        EcrireLog("Affichage", "La fenêtre du jeu a été détruite : fin du jeu"_latin1);
        scene.running = false;
    }
    return scene.running;
}

bool RuntimeSceneRunner::LoadScene(int index)
{
    if (index < 0 || index >= static_cast<int>(game.scenes.size()))
        return false;
    scene = RuntimeScene(&window, &game, input);
    return scene.LoadFromScene(game.scenes[index], game, imageManager);
}
