#ifndef ORVANE_LAUNCHER_PAUSECLOCK_H
#define ORVANE_LAUNCHER_PAUSECLOCK_H

class GameRunner;

// The game plays on after a pause of the launcher's: its next frame lasts as long as the last one
// it played, so that the pause itself never counts (a sixtieth of a second when none was measured).
void PlayOnAfterPause(GameRunner& runner);

#endif
