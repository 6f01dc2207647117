#include "launcher/Launcher.h"

#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "diagnostics/Version.h"
#include "launcher/DebugHooks.h"
#include "launcher/FailureBox.h"
#include "launcher/GameHome.h"
#include "launcher/Options.h"
#include "launcher/Recorder.h"
#include "launcher/TerminalLog.h"
#include "launcher/WatchHooks.h"
#include "package/GamePackage.h"
#include "player/PlayGame.h"
#include "player/ScaledWindow.h"
#include "player/XErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace
{
void PrintUsage(std::ostream& out, const LauncherInstallation& installation)
{
    out << "Usage: orvane [OPTION]... GAME\n"
           "Plays GAME: a package (.eov), a game folder, or its game.xml.\n"
           "\n"
           "Options:\n";
    LauncherOptions described;
    PrintOptionLines(out, LauncherOptionTable(described));
    out << "\n"
           "Each game plays from a folder named after it in $XDG_DATA_HOME/orvane (by default\n"
           "~/.local/share/orvane), where its saves and the log of its last run (last-run.log) stay.\n"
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

// The game's home, with an older home of the game carried over to it.
bool FindHome(const std::string& argument, GameLocation& game, std::string& home, std::ostream& err, std::string& error)
{
    const char* userHome = std::getenv("HOME");
    const std::string dataFolder =
        LauncherDataFolder(std::getenv("XDG_DATA_HOME"), userHome ? userHome : AccountHome());
    if (dataFolder.empty())
    {
        error = "cannot tell where the user's data folder is: set HOME or XDG_DATA_HOME";
        return false;
    }
    std::string name, homeName, notice;
    if (!LocateGame(argument, game, error) || !ReadGameName(game, name, error) ||
        !GameHomeName(name, game, homeName, error))
        return false;
    home = dataFolder + "/" + homeName;
    if (!CarryOverOlderHome(dataFolder + "/" + PathKeyedHomeName(homeName, game), home, notice, error))
        return false;
    if (!notice.empty())
        err << "orvane: " << notice << "\n";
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
    if (!FindHome(argument, game, home, err, error))
        return Fail(err, error);
    out << home << "\n";
    return 0;
}

// The game window as the options ask: shown larger, or one game pixel a window pixel.
class LauncherHooks : public PlayHooks
{
public:
    explicit LauncherHooks(const LauncherOptions& options) : options(options) {}

    std::unique_ptr<SceneWindow> MakeWindow(sf::RenderWindow& window, const Game& game) override
    {
        if (!options.Scaled())
            return PlayHooks::MakeWindow(window, game);
        return std::make_unique<ScaledWindow>(
            window, game, WindowScale{std::max(options.scale, 1u), options.fit, options.fullScreen});
    }

private:
    const LauncherOptions& options;
};

// Plays the game while a recorder writes the run down; 1 when the recording could not be written.
int Record(PlayHooks& hooks, const LauncherOptions& options, std::ostream& err)
{
    std::ofstream script(options.record, std::ios::binary | std::ios::trunc);
    if (!script)
        return Fail(err, options.record + ": cannot be written: " + std::strerror(errno));
    Recorder recorder(hooks, script, ClockSeed(), options.dump);
    const int code = PlayGame(recorder);
    FlushLog();
    std::string error;
    return recorder.Good(error) ? code : Fail(err, error);
}

// With the debug overlay, reloading the folder on its changes, recording, or plainly.
int PlayAsAsked(const LauncherOptions& options, const std::string& gameFolder, const std::string& home,
                std::ostream& err)
{
    if (options.watch)
    {
        WatchHooks hooks(gameFolder, home + "/" + packageFileName, err);
        std::string error;
        return hooks.Start(error) ? PlayGame(hooks) : Fail(err, error);
    }
    if (options.debug)
    {
        DebugHooks hooks;
        return PlayGame(hooks);
    }
    LauncherHooks hooks(options);
    return options.record.empty() ? PlayGame(hooks) : Record(hooks, options, err);
}

// The game's log, Latin-1, reaches the terminal in its encoding, and the home's last-run.log as it
// is written; unless verbose, the banner and the loading progress reach only last-run.log.
int PlayWithLog(const LauncherOptions& options, const std::string& gameFolder, const std::string& home,
                std::ostream& err)
{
    const std::string copyName = home + "/" + lastRunLogName;
    const int copy = ::open(copyName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (copy < 0)
        err << "orvane: cannot write " << copyName << ": " << std::strerror(errno) << "\n";
    int code = 0;
    {
        TerminalLog log(STDOUT_FILENO, TerminalIsUtf8(), copy);
        const StreamRedirection toLog(std::cout, log);
        std::ostream progress(&log.CopyOnly());
        SetProgressLog(options.verbose ? nullptr : &progress);
        BufferLog();
        ProfileSample mainSample("Main");
        InitLog();
        LogXErrorsInsteadOfExiting();
        code = PlayAsAsked(options, gameFolder, home, err);
        FlushLog();
        SetProgressLog(nullptr);
    }
    if (copy >= 0)
        ::close(copy);
    return code;
}

// The game plays in this process, from its home made the working directory, where the player
// finds the package and keeps the saves. The "Main" sample closes after everything the game owned.
int Play(const LauncherOptions& options, std::ostream& err)
{
    GameLocation game;
    std::string home, error;
    if (!FindHome(options.game, game, home, err, error))
        return Fail(err, error);
    if (options.watch && !game.isFolder)
        return Fail(err, options.game + " is not a game folder: --watch reloads a folder holding " + gameFileName);
    if (!PrepareGameHome(game, home, error))
        return Fail(err, error);
    if (::chdir(home.c_str()) != 0)
        return Fail(err, "cannot enter " + home + ": " + std::strerror(errno));
    return PlayWithLog(options, game.path, home, err);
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
    if (options.scale > 0 && options.fit)
        return UsageError(err, "--scale and --fit each choose the size: give one of them");
    if (!options.dump.empty() && options.record.empty())
        return UsageError(err, "--dump goes with --record");
    const int ways = (options.debug || options.watch) + !options.record.empty() + options.Scaled();
    if (ways > 1)
        return UsageError(err, "--debug and --watch, --record, and the window's size options go one at a time");
    if (options.where)
        return Where(options.game, out, err);
    if (options.open)
        return SayFailureOnScreen(err, [&](std::ostream& said) { return Play(options, said); });
    return Play(options, err);
}
