#ifndef ORVANE_RUNTIME_FRAMECLOCK_H
#define ORVANE_RUNTIME_FRAMECLOCK_H

#include <SFML/System/Clock.hpp>

// Measures how long each frame took: the time between two calls of NextFrame. Actions that block
// the frame (dialogs, loading a sound) measure themselves on the same clock with Now. Tests fix the
// frame duration, or move the time by hand, so that every time-based rule can be checked with
// exact values: with a fixed duration, time moves by whole frames only, so a blocking action takes
// no time unless the test moves it by hand.
class FrameClock
{
public:
    // Seconds since the previous call (or since the last Restart), then starts the next frame.
    float NextFrame()
    {
        const double now = Now();
        const auto measured = static_cast<float>(now - frameStart);
        frameStart = fixed && !manual ? frameStart + fixedDuration : now;
        return fixed ? fixedDuration : measured;
    }

    // Starts measuring afresh, so that loading time is not counted as a frame; the frame under way
    // then counts as if `elapsedAlready` seconds of it had passed (a game resumed after a pause
    // moves on by one ordinary frame, not by the pause).
    // With a fixed duration and no time moved by hand, frames last that long whatever happens.
    void Restart(double elapsedAlready = 0)
    {
        if (!fixed || manual)
            frameStart = Now() - elapsedAlready;
    }

    // Seconds since the clock was made: measured, moved by whole fixed frames, or moved by hand.
    double Now() const
    {
        if (manual)
            return manualNow;
        return fixed ? frameStart : clock.getElapsedTime().asMicroseconds() / 1e6;
    }

    // Every frame from now on lasts exactly this long.
    void SetFixedFrameDuration(float seconds)
    {
        fixed = true;
        fixedDuration = seconds;
    }

    // Moves the time forward by hand; from the first call on, time moves only this way.
    void Advance(double seconds)
    {
        if (!manual)
            manualNow = Now();
        manual = true;
        manualNow += seconds;
    }

private:
    sf::Clock clock;
    double frameStart = 0;
    bool fixed = false;
    float fixedDuration = 0;
    bool manual = false;
    double manualNow = 0;
};

#endif
