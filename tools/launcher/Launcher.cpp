#include "launcher/Launcher.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "diagnostics/Version.h"
#include "instructions/StorageFile.h"
#include "launcher/DebugHooks.h"
#include "launcher/FailureBox.h"
#include "launcher/GameHome.h"
#include "launcher/Options.h"
#include "launcher/PlayerMenuHooks.h"
#include "launcher/Recorder.h"
#include "launcher/StartScene.h"
#include "launcher/TerminalLog.h"
#include "launcher/WatchHooks.h"
#include "launcher/WindowSizeHooks.h"
#include "package/GamePackage.h"
#include "package/RessourcesLoader.h"
#include "player/PlayGame.h"
#include "player/XErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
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
           "While playing, F10 (or the first function key the game leaves free) opens the player's\n"
           "menu: full screen (also Alt+Enter, F11), scale, sound, screenshots (F12), controls.\n"
           "\n"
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
    // getpwuid gives null when the user has no account entry, and the caller must cope with a null
    // result.
    const passwd* account = ::getpwuid(::getuid());
    return account ? account->pw_dir : nullptr;
}

// The game's home, with an older home of the game carried over to it.
bool FindHome(const std::string& argument, GameLocation& game, GameNames& names, std::string& home, std::ostream& err,
              std::string& error)
{
    const char* userHome = std::getenv("HOME");
    const std::string dataFolder =
        LauncherDataFolder(std::getenv("XDG_DATA_HOME"), userHome ? userHome : AccountHome());
    if (dataFolder.empty())
    {
        error = "cannot tell where the user's data folder is: set HOME or XDG_DATA_HOME";
        return false;
    }
    std::string homeName, readable;
    if (!LocateGame(argument, game, error) || !ReadGameNames(game, names, error) ||
        !GameHomeName(names.name, game, homeName, error) || !ReadableHomeName(names.name, game, readable, error))
        return false;
    home = dataFolder + "/" + homeName;
    // Homes of older launchers: named by the readable name and the path, or by the readable name alone.
    for (const std::string& older : {PathKeyedHomeName(readable, game), readable})
    {
        std::string notice;
        if (older != homeName && !CarryOverOlderHome(dataFolder + "/" + older, home, notice, error))
            return false;
        if (!notice.empty())
            err << "orvane: " << notice << "\n";
    }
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
    GameNames names;
    std::string home, error;
    if (!FindHome(argument, game, names, home, err, error))
        return Fail(err, error);
    out << home << "\n";
    return 0;
}

// Plays the game while a recorder writes the run down; 1 when the recording could not be written.
int Record(std::unique_ptr<PlayHooks> hooks, const LauncherOptions& options, const std::string& mediaFolder,
           std::ostream& err)
{
    Recorder recorder(std::move(hooks), options.record, ClockSeed(), options.dump);
    std::string error;
    if (!recorder.Start(error))
        return Fail(err, error);
    const int code = PlayGame(recorder, mediaFolder);
    recorder.Finish();
    FlushLog();
    return recorder.Good(error) ? code : Fail(err, error);
}

// The hooks the options ask for, each over the one before, as the windows they make chain: the
// window's size, the first scene, the debug overlay or the reload on change, the player's menu
// and controls, and the recorder on top, which writes down what reaches the game through all of
// them (never the debug keys nor the player's, and the game's keys as the controls press them).
int PlayAsAsked(const LauncherOptions& options, const std::string& gameFolder, const std::string& mediaFolder,
                const std::string& home, std::ostream& err)
{
    auto sizes =
        std::make_unique<WindowSizeHooks>(WindowScale{std::max(options.scale, 1u), options.fit, options.fullScreen});
    WindowSizeHooks& window = *sizes;
    std::unique_ptr<PlayHooks> hooks = std::move(sizes);
    if (!options.scene.empty())
        hooks = std::make_unique<StartAtScene>(std::move(hooks), Utf8TextToLatin1(options.scene), err);
    if (options.watch)
    {
        auto watch = std::make_unique<WatchHooks>(std::move(hooks), gameFolder, home + "/" + packageFileName, err);
        std::string error;
        if (!watch->Start(error))
            return Fail(err, error);
        hooks = std::move(watch);
    }
    else if (options.debug)
        hooks = std::make_unique<DebugHooks>(std::move(hooks));
    hooks = std::make_unique<PlayerMenuHooks>(std::move(hooks), window, err);
    return options.record.empty() ? PlayGame(*hooks, mediaFolder) : Record(std::move(hooks), options, mediaFolder, err);
}

// The home's log, emptied for this run, or -1 when it cannot be written. A run of the same game
// still playing holds it locked: its log is left whole, and this run's is only shown.
int OpenRunLog(const std::string& path, std::ostream& err)
{
    const int log = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (log < 0)
    {
        err << "orvane: cannot write " << path << ": " << std::strerror(errno) << "\n";
        return -1;
    }
    if (::flock(log, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(log, 0) != 0)
    {
        err << "orvane: another run of this game is writing " << path << ": this run's log is only shown here\n";
        ::close(log);
        return -1;
    }
    return log;
}

// The game's log, Latin-1, reaches the terminal in its encoding, and the home's last-run.log as it
// is written; unless verbose, the banner and the loading progress reach only last-run.log.
int PlayWithLog(const LauncherOptions& options, const std::string& gameFolder, const std::string& mediaFolder,
                const std::string& home, std::ostream& err)
{
    const int copy = OpenRunLog(home + "/" + lastRunLogName, err);
    for (const std::string& ownFile : {home + "/" + lastRunLogName, home + "/" + olderHomesNotedName})
        storage::ReserveFromSaves(ownFile);
    int code = 0;
    {
        const GameLogOnTerminal log(copy, options.verbose);
        BufferLog();
        ProfileSample mainSample("Main");
        InitLog();
        LogXErrorsInsteadOfExiting();
        code = PlayAsAsked(options, gameFolder, mediaFolder, home, err);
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
    GameNames names;
    std::string home, error;
    if (!FindHome(options.game, game, names, home, err, error))
        return Fail(err, error);
    if (!options.scene.empty() && FindScene(names.scenes, Utf8TextToLatin1(options.scene)) < 0)
        return Fail(err, NoSuchScene(options.game, names.scenes, Utf8TextToLatin1(options.scene)));
    if (options.watch && !game.isFolder)
        return Fail(err, options.game + " is not a game folder: --watch reloads a folder holding " + gameFileName);
    for (const std::string* output : {&options.record, &options.dump})
        if (!output->empty() && IsOneOfTheGamesFiles(game, *output))
            return Fail(err, *output + " is one of the game's own files: record into another file");
    if (!PrepareGameHome(game, home, error))
        return Fail(err, error);
    if (::chdir(home.c_str()) != 0)
        return Fail(err, "cannot enter " + home + ": " + std::strerror(errno));
    // The saves go to the home; what the package does not hold is found beside the game, as the
    // player would find it there.
    return PlayWithLog(options, game.path, GameFolderOf(game), home, err);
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
    if (options.where)
        return Where(options.game, out, err);
    if (options.open)
        return SayFailureOnScreen(err, [&](std::ostream& said) { return Play(options, said); });
    return Play(options, err);
}
