#include "diagnostics/Log.h"
#include "player/XErrors.h"
#include "run/RunGame.h"
#include "run/RunOptions.h"
#include "run/StopSignals.h"

#include <iostream>
#include <string>
#include <vector>

// The game's log goes to standard output, as the player's does; the run's own messages to the
// error output.
int main(int argc, char* argv[])
{
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(std::vector<std::string>(argv + 1, argv + argc), options, error))
    {
        std::cerr << "orvane-run: " << error << "\n\n" << RunUsage();
        return runUsageCode;
    }
    if (options.help)
    {
        std::cout << RunUsage();
        return 0;
    }
    BufferLog();
    InitLog();
    LogXErrorsInsteadOfExiting();
    CatchStopSignals();
    const int code = RunGame(options, std::cerr);
    FlushLog();
    EndByStopSignal();
    return code;
}
