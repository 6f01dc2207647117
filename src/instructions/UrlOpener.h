#ifndef ORVANE_INSTRUCTIONS_URLOPENER_H
#define ORVANE_INSTRUCTIONS_URLOPENER_H

#include <string>

// Hands the address to the desktop's URL opener, xdg-open as found on the PATH, as its one and
// only argument (no shell ever reads it), and waits until the opener has ended. The opener reads
// nothing from the player's input and writes nothing to its outputs. False when it could not be
// started; how it ended is not looked at.
bool RunUrlOpener(const std::string& address);

#endif
