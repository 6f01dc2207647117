/*
 * Starts one child process per address and keeps two records in UrlOpeners: the ids of children
 * not yet collected and the times of recent starts. Open drops old times and collects ended
 * children, then checks both bounds, and only then spawns. A refused or failed start therefore
 * enters neither record.
 */
#include "instructions/UrlOpener.h"

#include <algorithm>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
// The child's standard streams all lead to /dev/null.
class SilentStreams
{
public:
    SilentStreams()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // File actions run in the order added, so stream 1 must already be open when 2 becomes its
        // copy.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    ~SilentStreams() { posix_spawn_file_actions_destroy(&actions); }
    SilentStreams(const SilentStreams&) = delete;
    SilentStreams& operator=(const SilentStreams&) = delete;

    const posix_spawn_file_actions_t* Get() const { return &actions; }

private:
    posix_spawn_file_actions_t actions;
};

bool Spawn(const std::string& address, pid_t& child)
{
    const SilentStreams streams;
    std::string program = "xdg-open";
    std::string argument = address;
    char* const argv[] = {program.data(), argument.data(), nullptr};
    return posix_spawnp(&child, program.c_str(), streams.Get(), nullptr, argv, environ) == 0;
}
} // namespace

UrlOpeners::Outcome UrlOpeners::Open(const std::string& address, Clock::time_point now)
{
    // Times are appended in call order, so the oldest is in front. With starts at 0, 0.2, 0.4 and
    // 0.6 s, a call at 0.9 s is refused, while at 1.0 s the first has expired.
    while (!recentStarts.empty() && now - recentStarts.front() >= std::chrono::seconds(1))
        recentStarts.pop_front();
    // Reap stands first so that ended children are collected even when the rate bound refuses the
    // start.
    if (Reap() >= maxRunning || recentStarts.size() >= maxStartsPerSecond)
        return Outcome::TooMany;
    pid_t child = 0;
    if (!Spawn(address, child))
        return Outcome::NotStarted;
    running.push_back(child);
    recentStarts.push_back(now);
    return Outcome::Started;
}

std::size_t UrlOpeners::Reap()
{
    // A child that is no longer there (collected elsewhere) counts as ended.
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; }),
                  running.end());
    return running.size();
}

UrlOpeners& GameUrlOpeners()
{
    static UrlOpeners openers;
    return openers;
}
