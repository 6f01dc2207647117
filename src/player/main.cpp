#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "player/PlayGame.h"
#include "player/StartUp.h"
#include "player/XErrors.h"

// The "Main" sample closes after everything the game owned; whatever the log still holds is
// written when main returns.
int main(int argc, char* argv[])
{
    BufferLog();
    ProfileSample mainSample("Main");
    InitLog();
    LogXErrorsInsteadOfExiting();
    MoveToPlayerDirectory(argc > 0 ? argv[0] : nullptr);
    PlayHooks plain;
    return PlayGame(plain);
}
