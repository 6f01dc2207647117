#ifndef ORVANE_LAUNCHER_FAILUREBOX_H
#define ORVANE_LAUNCHER_FAILUREBOX_H

#include <functional>
#include <iosfwd>

// Started by the desktop, the launcher has no terminal to say why a game cannot be played: runs
// `launch` with an error stream that writes to `err` as ever and keeps what it says; when the
// launch fails (a code other than 0), shows that reason in a message box, or the last lines of
// the game's log when the launcher said nothing, and waits until it is answered. Without a display
// nothing is shown. Returns the launch's code.
int SayFailureOnScreen(std::ostream& err, const std::function<int(std::ostream&)>& launch);

#endif
