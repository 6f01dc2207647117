#ifndef ORVANE_BENCH_THREADSECONDS_H
#define ORVANE_BENCH_THREADSECONDS_H

#include <ctime>

// The processor time the calling thread has used, in seconds: what a benchmark's own work costs,
// whatever else the machine runs meanwhile.
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

#endif
