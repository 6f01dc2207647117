#ifndef ORVANE_PLAYER_GAMEWINDOW_H
#define ORVANE_PLAYER_GAMEWINDOW_H

#include "runtime/InputState.h"
#include "runtime/SceneWindow.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>
#include <string>

class Game;

// What the window shows for a game's title (Latin-1 bytes); every title given to a window goes
// through it.
sf::String WindowTitle(const std::string& latin1Title);

// Opens the game window: the game's size, no title yet, a close button only, the game's frame-rate
// limit and vertical synchronisation.
void OpenGameWindow(sf::RenderWindow& window, const Game& game);

// The game window as the running scenes see it: its input state, which keys held keep across
// scene changes, and its full-screen switch. Going full screen or back makes the window anew at the
// game's size and frame-rate limit, without vertical synchronisation; textures, fonts, the layers'
// cameras and the cursor's visibility outlive it, keys held count as released. When the screen
// offers no full-screen mode the window stays as it is.
class GameWindow : public SceneWindow
{
public:
    GameWindow(sf::RenderWindow& window, const Game& game, std::shared_ptr<InputState> input);

    bool IsFullScreen() const override { return fullScreen; }
    void SetFullScreen(bool fullScreen, const std::string& title) override;

    const std::shared_ptr<InputState>& Input() const { return input; }

private:
    sf::RenderWindow& window;
    const Game& game;
    std::shared_ptr<InputState> input;
    bool fullScreen = false;
};

#endif
