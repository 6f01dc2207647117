#ifndef ORVANE_LAUNCHER_PLAYFROMHOME_H
#define ORVANE_LAUNCHER_PLAYFROMHOME_H

#include <string>

class PlayHooks;

// Plays the game of a prepared home in this process, as the player started there would (the home
// becomes the working directory, the log goes to standard output), with these hooks. Returns the
// player's exit code.
int PlayFromHome(const std::string& home, PlayHooks& hooks);

#endif
