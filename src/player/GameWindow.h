#ifndef ORVANE_PLAYER_GAMEWINDOW_H
#define ORVANE_PLAYER_GAMEWINDOW_H

#include "player/FramePacer.h"
#include "runtime/DirectWindow.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

class Game;

// The windowing system refuses a zero size and stalls on huge ones.
constexpr int maxGameWindowSide = 16384;

// The size of the game's window in pixels: the game's, within what the windowing system takes.
sf::Vector2u GameWindowSize(const Game& game);

// The game's limit of frames a second, 0 for none.
unsigned FrameRateLimit(const Game& game);

// Opens the game window: the game's size, no title yet, a close button only (the player may also
// resize and maximise a `resizable` one), the game's vertical synchronisation, centred in the work
// area.
void OpenGameWindow(sf::RenderWindow& window, const Game& game, bool resizable = false);

// Brings an open game window to a game read anew: its size, vertical synchronisation, and the
// cursor shown, as a fresh window has them.
void FitGameWindow(sf::RenderWindow& window, const Game& game);

// The game window as the running scenes see it, one game pixel a window pixel, each frame shown
// held to the game's frame-rate limit against absolute deadlines (FramePacer). Going full screen
// or back makes the window anew at the game's size and frame-rate limit, without vertical
// synchronisation; textures, fonts, the layers' cameras and the cursor's visibility outlive it.
// When the screen offers no full-screen mode the window stays as it is. A window that another
// client destroyed sends no close event: it reads as closed once.
class GameWindow : public DirectWindow
{
public:
    GameWindow(sf::RenderWindow& window, const Game& game)
        : DirectWindow(window), game(game), pacer(FrameRateLimit(game))
    {
    }

    void Display() override;
    bool PollEvent(sf::Event& event) override;
    bool IsFullScreen() const override { return fullScreen; }
    bool SetFullScreen(bool fullScreen, const std::string& title) override;

protected:
    // The size the window is made with, in full screen or as a window: the game's size.
    virtual sf::VideoMode WindowMode(bool fullScreen) const;

    const Game& game;
    FramePacer pacer;
    // The style of the window when it is not full screen.
    sf::Uint32 windowedStyle = sf::Style::Close;

private:
    bool fullScreen = false;
    bool destroyedSaid = false;
};

#endif
