#ifndef ORVANE_LAUNCHER_PLAYERSETTINGS_H
#define ORVANE_LAUNCHER_PLAYERSETTINGS_H

#include "launcher/Controls.h"

#include <string>

// What the player chose in the launcher's menu for one game, kept in the game's home in a file of
// the launcher's own (never one the game reads or writes): its sound, whether it pauses when its
// window loses the focus, and its controls.
struct PlayerSettings
{
    bool soundOn = true;
    unsigned volume = 100; // percent, 0 to 100, over whatever the game sets
    bool pauseUnfocused = true;
    Controls controls;
    bool padChanged = false; // the gamepad mapping is the player's, not the game's default
};

// In a home: the player's settings for the game.
inline constexpr char playerSettingsName[] = "player-settings.txt";

// The settings in the file, over the defaults: `defaultPad` is the gamepad mapping when the file
// gives none. A missing file gives the defaults; lines it cannot read are left out.
PlayerSettings ReadPlayerSettings(const std::string& file, const std::map<PadInput, sf::Keyboard::Key>& defaultPad);

// Writes them whole (see ReplaceFile); false with the reason when that fails.
bool WritePlayerSettings(const std::string& file, const PlayerSettings& settings, std::string& error);

#endif
