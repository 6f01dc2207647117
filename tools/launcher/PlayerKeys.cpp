/*
 * Picks the player's menu and shortcut keys by testing each candidate against the game's keys. The
 * choice holds only for the controls passed in, so it must be made again when they change.
 */
#include "launcher/PlayerKeys.h"

#include "instructions/InputNames.h"

bool PressesGameKey(sf::Keyboard::Key key, const GameInput& input, const Controls& controls)
{
    // Such a game leaves no key free, so ChoosePlayerKeys then fills in nothing.
    if (input.anyKey)
        return true;
    const std::optional<sf::Keyboard::Key> gameKey = controls.GameKeyOf(key);
    return gameKey && input.Reads(*gameKey);
}

std::string PlayerKeys::MenuKeyName() const
{
    return menu ? KeyName(*menu) : "the menu key";
}

PlayerKeys ChoosePlayerKeys(const GameInput& input, const Controls& controls)
{
    using K = sf::Keyboard;
    const auto free = [&](K::Key key) { return !PressesGameKey(key, input, controls); };
    PlayerKeys keys;
    for (const K::Key candidate : {K::F10, K::F9, K::F8, K::F7, K::F6, K::F5, K::F4})
        if (free(candidate))
        {
            keys.menu = candidate;
            break;
        }
    keys.altEnter = free(K::LAlt) && free(K::RAlt);
    if (free(K::F11))
        keys.fullScreen = K::F11;
    if (free(K::F12))
        keys.screenshot = K::F12;
    return keys;
}
