#ifndef ORVANE_PLAYER_GAMEWINDOW_H
#define ORVANE_PLAYER_GAMEWINDOW_H

#include "runtime/DirectWindow.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

class Game;

// What the window shows for a game's title (Latin-1 bytes); every title given to a window goes
// through it.
sf::String WindowTitle(const std::string& latin1Title);

// Opens the game window: the game's size, no title yet, a close button only, the game's frame-rate
// limit and vertical synchronisation.
void OpenGameWindow(sf::RenderWindow& window, const Game& game);

// The game window as the running scenes see it, one game pixel a window pixel. Going full screen
// or back makes the window anew at the game's size and frame-rate limit, without vertical
// synchronisation; textures, fonts, the layers' cameras and the cursor's visibility outlive it.
// When the screen offers no full-screen mode the window stays as it is. A window that another
// client destroyed sends no close event: it reads as closed once.
class GameWindow : public DirectWindow
{
public:
    GameWindow(sf::RenderWindow& window, const Game& game) : DirectWindow(window), game(game) {}

    bool PollEvent(sf::Event& event) override;
    bool IsFullScreen() const override { return fullScreen; }
    bool SetFullScreen(bool fullScreen, const std::string& title) override;

private:
    const Game& game;
    bool fullScreen = false;
    bool destroyedSaid = false;
};

#endif
