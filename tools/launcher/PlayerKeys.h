#ifndef ORVANE_LAUNCHER_PLAYERKEYS_H
#define ORVANE_LAUNCHER_PLAYERKEYS_H

#include "check/GameInput.h"
#include "launcher/Controls.h"

#include <optional>

// The keys the player's menu and shortcuts take, among those the game leaves free (its keys as
// the controls move them): a free key of the game is never taken from it.
struct PlayerKeys
{
    // F10, else the first free of F9 to F4; the keyboard's menu key, which games cannot name,
    // opens the menu too.
    std::optional<sf::Keyboard::Key> menu;
    bool altEnter = false;                       // Alt+Enter switches full screen: the game reads neither Alt key
    std::optional<sf::Keyboard::Key> fullScreen; // F11 when free
    std::optional<sf::Keyboard::Key> screenshot; // F12 when free

    bool OpensMenu(sf::Keyboard::Key key) const { return key == sf::Keyboard::Menu || (menu && key == *menu); }
    // Whether the key does something of the player's, so that the controls cannot give it to the game.
    bool Takes(sf::Keyboard::Key key) const
    {
        return OpensMenu(key) || (fullScreen && key == *fullScreen) || (screenshot && key == *screenshot);
    }
    // "F10", "the menu key" when no function key is free.
    std::string MenuKeyName() const;
};

// Whether a key of the keyboard presses a key the game reads.
bool PressesGameKey(sf::Keyboard::Key key, const GameInput& input, const Controls& controls);

PlayerKeys ChoosePlayerKeys(const GameInput& input, const Controls& controls);

#endif
