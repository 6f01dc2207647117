#ifndef ORVANE_PLAYER_XERRORS_H
#define ORVANE_PLAYER_XERRORS_H

// Xlib's default reaction to a request the X server refuses is to end the program. From now on
// such an error is logged and the game goes on: nothing the player asks of the windowing system
// is worth the game. Libraries that set their own handler for a while restore this one.
void LogXErrorsInsteadOfExiting();

// Whether the X server, since then, refused a request because this window no longer exists:
// another client (a window manager, a tool) destroyed it, which sends the game no close event.
bool WindowWasDestroyed(unsigned long window);

// Whether the X server the environment names (DISPLAY) takes a connection. The graphics library
// ends the program when it cannot reach one, so this is asked before any window is made.
bool XDisplayOpens();

#endif
