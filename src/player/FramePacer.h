#ifndef ORVANE_PLAYER_FRAMEPACER_H
#define ORVANE_PLAYER_FRAMEPACER_H

#include <cstdint>

// Holds frames to a rate: each frame ends at a deadline on the monotonic clock one period after
// the previous frame's, and the wait until it is a sleep, not a busy loop. The deadlines are
// absolute, so the time a sleep overshoots comes off the next frame instead of adding up: over
// many frames the mean interval is the period. A frame that ends more than a period past its
// deadline (a dialog, a slow frame) starts the count afresh from then, rather than hurrying the
// frames after it.
class FramePacer
{
public:
    // At most that many frames a second; 0 for no limit.
    explicit FramePacer(unsigned framesPerSecond);

    // Waits for the end of the frame under way; returns at once without a limit.
    void EndFrame();

private:
    std::int64_t period; // nanoseconds, 0 without a limit
    std::int64_t deadline = 0;
};

#endif
