/*
 * Records a stop signal in a flag the run can poll, then lets the process end by that same signal.
 */
#include "run/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace
{
volatile std::sig_atomic_t caught = 0;

void Catch(int signal)
{
    caught = signal;
    std::signal(signal, SIG_DFL);
}
} // namespace

void CatchStopSignals()
{
    for (const int signal : {SIGINT, SIGTERM})
    {
        struct sigaction action
        {
        };
        action.sa_handler = Catch;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

int StopSignalCaught()
{
    return caught;
}

void EndByStopSignal()
{
    if (caught == 0)
        return;
    // raise must meet the default action, not the handler above, to end the process.
    std::signal(caught, SIG_DFL);
    std::raise(caught);
}
