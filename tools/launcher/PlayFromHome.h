#ifndef ORVANE_LAUNCHER_PLAYFROMHOME_H
#define ORVANE_LAUNCHER_PLAYFROMHOME_H

#include <iosfwd>
#include <string>

class PlayHooks;

// Plays the game of a prepared home in this process, as the player started there would (the home
// becomes the working directory, the log goes to standard output, written whole when it returns),
// with these hooks. Returns the player's exit code; 1, with the reason in `err`, when the home
// cannot be entered.
int PlayFromHome(const std::string& home, PlayHooks& hooks, std::ostream& err);

#endif
