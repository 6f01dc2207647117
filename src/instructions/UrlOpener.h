#ifndef ORVANE_INSTRUCTIONS_URLOPENER_H
#define ORVANE_INSTRUCTIONS_URLOPENER_H

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include <sys/types.h>

// The desktop's URL openers a game starts. Each is xdg-open as found on the PATH, given the address
// as its one and only argument (no shell ever reads it); it reads nothing from the player's input
// and writes nothing to its outputs. The game never waits for one: openers that have ended are
// collected at the next start, and the starts are bounded, so that a game sending in a loop
// neither stalls nor floods the desktop.
class UrlOpeners
{
public:
    using Clock = std::chrono::steady_clock;

    // A person sends a page now and then; more than this within a second is a loop.
    static constexpr std::size_t maxStartsPerSecond = 4;
    // Openers that have not ended yet (one may wait for the browser to close).
    static constexpr std::size_t maxRunning = 16;

    enum class Outcome
    {
        Started,
        TooMany,   // refused: the bounds above are reached
        NotStarted // the opener could not be started (none on the PATH, no process left)
    };

    Outcome Open(const std::string& address, Clock::time_point now = Clock::now());

    // Collects the openers that have ended; how many still run.
    std::size_t Reap();

private:
    std::vector<pid_t> running;
    std::deque<Clock::time_point> recentStarts; // within the last second
};

// The openers of the running game.
UrlOpeners& GameUrlOpeners();

#endif
