// The player always runs beside threads of its own libraries (the audio library's), and a process
// that has had a thread counts every shared pointer's references atomically. A benchmark program
// that never made one would count them more cheaply than any player does: one thread is started,
// and ended, before the benchmarks run, so that they all measure in the player's condition.

#include <thread>

namespace
{
[[maybe_unused]] const bool threaded = []
{
    std::thread([] {}).join();
    return true;
}();
} // namespace
