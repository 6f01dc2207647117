#include "launcher/Launcher.h"

#include "diagnostics/Version.h"
#include "launcher/DebugHooks.h"
#include "launcher/GameHome.h"
#include "launcher/PlayFromHome.h"
#include "launcher/Recorder.h"
#include "launcher/WatchHooks.h"
#include "package/GamePackage.h"
#include "player/PlayGame.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include <pwd.h>
#include <unistd.h>

namespace
{
void PrintUsage(std::ostream& out, const LauncherInstallation& installation)
{
    out << "Usage:\n"
           "  orvane GAME              play a game: a package (.eov) or a game folder\n"
           "  orvane --where GAME      print the folder where the game keeps its saves\n"
           "  orvane --open [GAME]     play GAME, or the demo when none is given (for the desktop)\n"
           "  orvane --record FILE [--dump END.json] GAME\n"
           "                           play GAME and write down what the run depends on (seed,\n"
           "                           frame times, input, dialog answers) for orvane-run --input;\n"
           "                           with --dump, also the state the game ends in\n"
           "  orvane --debug GAME      play GAME with the debug overlay: F1 shows it, F2 pauses the\n"
           "                           game's time, F3 plays one frame while paused\n"
           "  orvane --watch FOLDER    play a game folder with the debug overlay, reloading it when\n"
           "                           its files change and the checker finds no error\n"
           "  orvane --help | --version\n"
           "\n"
           "Each game plays from a folder of its own in $XDG_DATA_HOME/orvane (by default\n"
           "~/.local/share/orvane), where its saves stay.\n"
           "\n"
           "No game yet? Play the demo that comes with Orvane:\n"
           "  orvane "
        << installation.demo << "\n";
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

// The player works in its own directory: started through the home's link, that is the home.
int Play(const std::string& argument, const LauncherInstallation& installation, std::ostream& err)
{
    if (::access(installation.player.c_str(), X_OK) != 0)
        return Fail(err, "the player " + installation.player + " cannot be run: " + std::strerror(errno));
    GameLocation game;
    std::string home, error;
    if (!FindHome(argument, game, home, error) || !PrepareGameHome(game, home, installation.player, error))
        return Fail(err, error);
    std::string player = home + "/" + homePlayerName;
    char* const argv[] = {player.data(), nullptr};
    ::execv(player.c_str(), argv);
    return Fail(err, "cannot start " + player + ": " + std::strerror(errno));
}
// What a recording is asked for: `--record FILE [--dump END.json] GAME`, in any order.
struct RecordRequest
{
    std::string script;
    std::string dump;
    std::string game;
};

bool ReadRecordRequest(const std::vector<std::string>& arguments, RecordRequest& request)
{
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const bool record = arguments[i] == "--record";
        const bool takesValue = record || arguments[i] == "--dump";
        if (takesValue && i + 1 < arguments.size())
        {
            (record ? request.script : request.dump) = std::filesystem::absolute(arguments[i + 1]);
            ++i;
        }
        else if (takesValue || arguments[i].rfind("-", 0) == 0 || !request.game.empty())
            return false;
        else
            request.game = arguments[i];
    }
    return !request.script.empty() && !request.game.empty();
}

// Plays the game in this process, from its home, while a recorder writes the run down.
int Record(const RecordRequest& request, const LauncherInstallation& installation, std::ostream& err)
{
    GameLocation game;
    std::string home, error;
    if (!FindHome(request.game, game, home, error) || !PrepareGameHome(game, home, installation.player, error))
        return Fail(err, error);
    std::ofstream script(request.script, std::ios::binary | std::ios::trunc);
    if (!script)
        return Fail(err, request.script + ": cannot be written: " + std::strerror(errno));
    PlayHooks plain;
    Recorder recorder(plain, script, ClockSeed(), request.dump);
    const int code = PlayFromHome(home, recorder, err);
    return recorder.Good(error) ? code : Fail(err, error);
}

// Plays in this process: the debug keys and overlay, and with `watching` the reloads.
int PlayDebug(const std::string& argument, bool watching, const LauncherInstallation& installation, std::ostream& err)
{
    GameLocation game;
    std::string home, error;
    if (!FindHome(argument, game, home, error))
        return Fail(err, error);
    if (watching && !game.isFolder)
        return Fail(err, argument + " is not a game folder: --watch reloads a folder holding " + gameFileName);
    if (!PrepareGameHome(game, home, installation.player, error))
        return Fail(err, error);
    if (!watching)
    {
        DebugHooks hooks;
        return PlayFromHome(home, hooks, err);
    }
    WatchHooks hooks(game.path, home + "/" + packageFileName, err);
    if (!hooks.Start(error))
        return Fail(err, error);
    return PlayFromHome(home, hooks, err);
}
} // namespace

int RunLauncher(const std::vector<std::string>& arguments, const LauncherInstallation& installation, std::ostream& out,
                std::ostream& err)
{
    const std::size_t count = arguments.size();
    if (count == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
    {
        PrintUsage(out, installation);
        return 0;
    }
    if (count == 1 && arguments[0] == "--version")
    {
        out << "orvane " << VersionWrapper::FullString() << "\n";
        return 0;
    }
    // The desktop opens a package with the launcher, or starts it from its menu with no file.
    if ((count == 1 || count == 2) && arguments[0] == "--open")
        return Play(count == 2 ? arguments[1] : installation.demo, installation, err);
    if (count == 2 && (arguments[0] == "--debug" || arguments[0] == "--watch"))
        return PlayDebug(arguments[1], arguments[0] == "--watch", installation, err);
    if (count == 2 && arguments[0] == "--where")
        return Where(arguments[1], out, err);
    if (count == 1 && arguments[0].rfind("-", 0) != 0)
        return Play(arguments[0], installation, err);
    RecordRequest record;
    if (ReadRecordRequest(arguments, record))
        return Record(record, installation, err);
    PrintUsage(err, installation);
    return 2;
}
