#ifndef ORVANE_PLAYER_STARTUP_H
#define ORVANE_PLAYER_STARTUP_H

#include <string>

// Beside the player: the package, and inside it the encoded game description and the loading
// screen settings.
inline constexpr char packageFileName[] = "gam.eov";
inline constexpr char srcEntryName[] = "src";
inline constexpr char loadingScreenEntryName[] = "loadingscreen";

// The directory of the player started by `startPath` (its first argument): a relative path is
// taken from `workingDirectory`, then cut at its last slash. Empty when it cannot be known (no
// start path, or a relative one with no known working directory).
std::string PlayerDirectory(const std::string& startPath, const std::string& workingDirectory);

// Makes the player's directory the working directory, so that the package and loose files are
// found beside the player; keeps the current one when that directory cannot be determined.
void MoveToPlayerDirectory(const char* startPath);

// Decodes the text of the entry `src` into the game description XML. On failure, that is an empty
// text, corrupt data or nothing usable decoded, writes the closing message and returns false: the
// player then ends with code 1.
bool DecodeSrc(const std::string& encodedGame, std::string& gameDescription);

#endif
