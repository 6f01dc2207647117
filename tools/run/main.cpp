#include "diagnostics/Log.h"
#include "launcher/TerminalLog.h"
#include "player/XErrors.h"
#include "run/RunGame.h"
#include "run/RunOptions.h"
#include "run/StopSignals.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// The game's log reaches standard output in the terminal's encoding, and there only its warnings
// and errors unless --verbose; --log writes the whole of it, as the game writes it, into a file.
// The run's own messages go to the error output.
int RunWithLog(const RunOptions& options)
{
    const int logFile =
        options.logFile.empty() ? -1 : ::open(options.logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (!options.logFile.empty() && logFile < 0)
    {
        std::cerr << "orvane-run: cannot write " << options.logFile << ": " << std::strerror(errno) << "\n";
        return runFailedCode;
    }
    int code = 0;
    {
        const GameLogOnTerminal log(logFile, options.verbose);
        BufferLog();
        InitLog();
        LogXErrorsInsteadOfExiting();
        CatchStopSignals();
        code = RunGame(options, std::cerr);
    }
    if (logFile >= 0)
        ::close(logFile);
    return code;
}
} // namespace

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
    const int code = RunWithLog(options);
    EndByStopSignal();
    return code;
}
