#include "player/GameWindow.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "model/Game.h"
#include "player/DesktopWindow.h"
#include "player/XErrors.h"

#include <SFML/Window/Event.hpp>

#include <algorithm>

namespace
{
unsigned WindowSide(int side)
{
    return static_cast<unsigned>(std::clamp(side, 1, maxGameWindowSide));
}

// The game's size, 32 bits per pixel.
sf::VideoMode GameVideoMode(const Game& game)
{
    const sf::Vector2u size = GameWindowSize(game);
    return sf::VideoMode(size.x, size.y, 32);
}

// At 32 bits per pixel, a 24-bit depth and 8-bit stencil buffer, no antialiasing; a window (not
// full screen) centred in the work area.
void CreateGameWindow(sf::RenderWindow& window, sf::VideoMode mode, const std::string& title, sf::Uint32 style)
{
    window.create(mode, "", style, sf::ContextSettings(24, 8, 0));
    DressWindow(window, title);
    if (!(style & sf::Style::Fullscreen))
        CentreInWorkArea(window, {mode.width, mode.height});
}

// The graphics library switches to the best mode the screen has when the asked size is not one of
// them, and fails when the screen reports none (a virtual display may have nothing to switch to).
bool CanShowFullScreen(sf::VideoMode mode)
{
    return mode.isValid() || !sf::VideoMode::getFullscreenModes().empty();
}
} // namespace

sf::Vector2u GameWindowSize(const Game& game)
{
    return {WindowSide(game.windowWidth), WindowSide(game.windowHeight)};
}

unsigned FrameRateLimit(const Game& game)
{
    return static_cast<unsigned>(std::max(game.maxFPS, 0));
}

void OpenGameWindow(sf::RenderWindow& window, const Game& game, bool resizable)
{
    CreateGameWindow(window, GameVideoMode(game), "", resizable ? sf::Style::Default : sf::Style::Close);
    window.setVerticalSyncEnabled(game.verticalSync);
}

void FitGameWindow(sf::RenderWindow& window, const Game& game)
{
    const sf::Vector2u size = GameWindowSize(game);
    if (window.getSize() != size)
    {
        window.setSize(size);
        CentreInWorkArea(window, size);
    }
    window.setVerticalSyncEnabled(game.verticalSync);
    window.setMouseCursorVisible(true);
}

void GameWindow::Display()
{
    DirectWindow::Display();
    pacer.EndFrame();
}

bool GameWindow::PollEvent(sf::Event& event)
{
    if (!destroyedSaid && WindowWasDestroyed(window.getSystemHandle()))
    {
        EcrireLog("Affichage", "La fenêtre du jeu a été détruite : fin du jeu"_latin1);
        destroyedSaid = true;
        event.type = sf::Event::Closed;
        return true;
    }
    return DirectWindow::PollEvent(event);
}

bool GameWindow::SetFullScreen(bool full, const std::string& title)
{
    fullScreen = full;
    const sf::VideoMode mode = WindowMode(fullScreen);
    if (fullScreen && !CanShowFullScreen(mode))
    {
        EcrireLog("Affichage", "Aucun mode plein écran n'est disponible : la fenêtre reste telle quelle"_latin1);
        return false;
    }
    CreateGameWindow(window, mode, title, fullScreen ? sf::Style::Fullscreen | sf::Style::Close : windowedStyle);
    window.setVerticalSyncEnabled(false);
    window.setMouseCursorVisible(cursorVisible);
    window.setActive(true);
    ForgetPointer();
    return true;
}

sf::VideoMode GameWindow::WindowMode(bool) const
{
    return GameVideoMode(game);
}
