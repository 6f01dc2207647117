#ifndef ORVANE_PLAYER_STARTUP_H
#define ORVANE_PLAYER_STARTUP_H

#include <string>

class Game;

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

// Reads the game from the text of the entry `src`: false when it cannot be decoded (after the
// closing message) or holds no scene; the player then ends with code 1.
bool ReadGame(const std::string& encodedGame, Game& game);

#endif
