#ifndef ORVANE_LAUNCHER_WINDOWMANAGER_H
#define ORVANE_LAUNCHER_WINDOWMANAGER_H

// Whether a window manager runs on the display: without one, focus moves only as programs move
// it, and a player could not give it back to a game paused in the background.
bool WindowManagerRuns();

#endif
