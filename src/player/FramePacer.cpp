/*
 * Paces frames by sleeping to absolute moments of the monotonic clock, kept in whole nanoseconds,
 * so setting the system's date does not disturb them.
 */
#include "player/FramePacer.h"

#include <cerrno>

#include <time.h>

namespace
{
constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;

std::int64_t MonotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * nanosecondsPerSecond + now.tv_nsec;
}

void SleepUntil(std::int64_t moment)
{
    const timespec until{static_cast<time_t>(moment / nanosecondsPerSecond),
                         static_cast<long>(moment % nanosecondsPerSecond)};
    // A signal ends the sleep early with EINTR; the moment being absolute, the same call resumes
    // the wait.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR)
    {
    }
}
} // namespace

FramePacer::FramePacer(unsigned framesPerSecond) : period(framesPerSecond ? nanosecondsPerSecond / framesPerSecond : 0)
{
}

void FramePacer::EndFrame()
{
    if (period == 0)
        return;
    const std::int64_t now = MonotonicNow();
    // Zero marks the first frame, which starts the count without waiting.
    if (deadline == 0 || now - deadline > period)
        deadline = now;
    else if (now < deadline)
        SleepUntil(deadline);
    deadline += period;
}
