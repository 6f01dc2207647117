/*
 * Restarts the current scene's frame clock with a positive frame length.
 */
#include "launcher/PauseClock.h"

#include "player/GameRunner.h"

void PlayOnAfterPause(GameRunner& runner)
{
    runner.CurrentScene().frameClock.Restart(runner.LastFrameTime() > 0 ? runner.LastFrameTime() : 1.0 / 60);
}
