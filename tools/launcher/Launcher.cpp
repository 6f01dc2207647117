#include "launcher/Launcher.h"

#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "diagnostics/Version.h"
#include "launcher/GameHome.h"
#include "launcher/Options.h"
#include "player/PlayGame.h"
#include "player/XErrors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include <pwd.h>
#include <unistd.h>

namespace
{
void PrintUsage(std::ostream& out, const LauncherInstallation& installation)
{
    out << "Usage: orvane [OPTION]... GAME\n"
           "Plays GAME: a package (.eov) or a game folder.\n"
           "\n"
           "Options:\n";
    PrintOptionLines(out);
    out << "\n"
           "Each game plays from a folder of its own in $XDG_DATA_HOME/orvane (by default\n"
           "~/.local/share/orvane), where its saves stay.\n"
           "\n"
           "No game yet? Play the demo that comes with Orvane:\n"
           "  orvane "
        << installation.demo << "\n";
}

int UsageError(std::ostream& err, const std::string& error)
{
    err << "orvane: " << error << "\nTry 'orvane --help' for the options.\n";
    return 2;
}

// The user's home when HOME does not give it.
const char* AccountHome()
{
    const passwd* account = ::getpwuid(::getuid());
    return account ? account->pw_dir : nullptr;
}

bool FindHome(const std::string& argument, GameLocation& game, std::string& home, std::string& error)
{
    const char* userHome = std::getenv("HOME");
    const std::string dataFolder =
        LauncherDataFolder(std::getenv("XDG_DATA_HOME"), userHome ? userHome : AccountHome());
    if (dataFolder.empty())
    {
        error = "cannot tell where the user's data folder is: set HOME or XDG_DATA_HOME";
        return false;
    }
    std::string name, homeName;
    if (!LocateGame(argument, game, error) || !ReadGameName(game, name, error) ||
        !GameHomeName(name, game, homeName, error))
        return false;
    home = dataFolder + "/" + homeName;
    return true;
}

int Fail(std::ostream& err, const std::string& error)
{
    err << "orvane: " << error << "\n";
    return 1;
}

int Where(const std::string& argument, std::ostream& out, std::ostream& err)
{
    GameLocation game;
    std::string home, error;
    if (!FindHome(argument, game, home, error))
        return Fail(err, error);
    out << home << "\n";
    return 0;
}

// The game plays in this process, from its home made the working directory, where the player
// finds the package and keeps the saves. The "Main" sample closes after everything the game owned.
int Play(const std::string& argument, std::ostream& err)
{
    GameLocation game;
    std::string home, error;
    if (!FindHome(argument, game, home, error) || !PrepareGameHome(game, home, error))
        return Fail(err, error);
    if (::chdir(home.c_str()) != 0)
        return Fail(err, "cannot enter " + home + ": " + std::strerror(errno));
    BufferLog();
    ProfileSample mainSample("Main");
    InitLog();
    LogXErrorsInsteadOfExiting();
    PlayHooks plain;
    const int code = PlayGame(plain);
    FlushLog();
    return code;
}
} // namespace

int RunLauncher(const std::vector<std::string>& arguments, const LauncherInstallation& installation, std::ostream& out,
                std::ostream& err)
{
    LauncherOptions options;
    std::string error;
    if (!ParseLauncherOptions(arguments, options, error))
        return UsageError(err, error);
    if (options.help)
    {
        PrintUsage(out, installation);
        return 0;
    }
    if (options.version)
    {
        out << "orvane " << VersionWrapper::FullString() << "\n";
        return 0;
    }
    // The desktop opens a package with the launcher, or starts it from its menu with no file.
    if (options.open && options.game.empty())
        options.game = installation.demo;
    if (options.game.empty())
    {
        PrintUsage(err, installation);
        return 2;
    }
    return options.where ? Where(options.game, out, err) : Play(options.game, err);
}
