#include "launcher/PlayFromHome.h"

#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "player/PlayGame.h"
#include "player/XErrors.h"

#include <unistd.h>

#include <iostream>

int PlayFromHome(const std::string& home, PlayHooks& hooks)
{
    BufferLog();
    ProfileSample mainSample("Main");
    InitLog();
    LogXErrorsInsteadOfExiting();
    if (::chdir(home.c_str()) != 0)
    {
        std::cerr << "orvane: cannot enter " << home << "\n";
        return 1;
    }
    return PlayGame(hooks);
}
