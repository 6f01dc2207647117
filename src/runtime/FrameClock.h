#ifndef ORVANE_RUNTIME_FRAMECLOCK_H
#define ORVANE_RUNTIME_FRAMECLOCK_H

#include <SFML/System/Clock.hpp>

// Measures how long each frame took: the time between two calls of NextFrame. Tests fix the
// duration so that every time-based rule can be checked with exact values.
class FrameClock
{
public:
    // Seconds since the previous call (or since the last Restart), then starts the next frame.
    float NextFrame()
    {
        const float measured = clock.restart().asSeconds();
        return fixed ? fixedDuration : measured;
    }

    // Starts measuring afresh, so that loading time is not counted as a frame.
    void Restart() { clock.restart(); }

    // Every frame from now on lasts exactly this long.
    void SetFixedFrameDuration(float seconds)
    {
        fixed = true;
        fixedDuration = seconds;
    }

private:
    sf::Clock clock;
    bool fixed = false;
    float fixedDuration = 0;
};

#endif
