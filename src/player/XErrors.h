#ifndef ORVANE_PLAYER_XERRORS_H
#define ORVANE_PLAYER_XERRORS_H

// Xlib's default reaction to a request the X server refuses is to end the program. From now on
// such an error is logged and the game goes on: nothing the player asks of the windowing system
// is worth the game. Libraries that set their own handler for a while restore this one.
void LogXErrorsInsteadOfExiting();

#endif
