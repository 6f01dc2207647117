/*
 * Enters the home, sets up the log and X error handling, and plays the game there with the
 * caller's hooks.
 */
#include "launcher/PlayFromHome.h"

#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "player/PlayGame.h"
#include "player/XErrors.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include <unistd.h>

int PlayFromHome(const std::string& home, PlayHooks& hooks, std::ostream& err)
{
    if (::chdir(home.c_str()) != 0)
    {
        err << "orvane: cannot enter " << home << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    BufferLog();
    ProfileSample mainSample("Main");
    InitLog();
    LogXErrorsInsteadOfExiting();
    // The code is kept so that the log can be flushed before returning.
    const int code = PlayGame(hooks);
    FlushLog();
    return code;
}
