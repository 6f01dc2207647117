/*
 * Turns the launcher's arguments into a LauncherOptions. The option table pairs each name and help
 * text with a callback that writes straight into the options, ReadCommandLine is given that table,
 * and ParseLauncherOptions then settles the game from the remaining arguments.
 */
#include "launcher/Options.h"

#include "model/NumberText.h"

#include <filesystem>

namespace
{
CommandOption::Apply SetsScale(unsigned& scale)
{
    // The callback holds a reference to the field, so the options must outlive the table. A
    // refused value leaves the field as it was.
    return [&scale](const std::string& value, std::string& error)
    {
        unsigned read = 0;
        // Zero is refused because the field uses it for "not given": 1 and 16 pass, 0 and 17 do
        // not.
        if (ReadExactNumber(value, read) && read >= 1 && read <= maxScale)
        {
            scale = read;
            return true;
        }
        error = "--scale takes a whole number from 1 to " + std::to_string(maxScale) + ", not \"" + value + "\"";
        return false;
    };
}

// A file named from where the launcher started: the game plays from its home, elsewhere.
CommandOption::Apply KeepsPath(std::string& path)
{
    return [&path](const std::string& value, std::string& error)
    {
        // With an error code, absolute() reports a failure here instead of throwing. It only
        // completes the path and does not look for the file: "run.txt" given in /home/games
        // becomes /home/games/run.txt. An empty value is kept apart and refused below.
        std::error_code failure;
        path = value.empty() ? "" : std::filesystem::absolute(value, failure).string();
        if (!path.empty() && !failure)
            return true;
        error = "\"" + value + "\" names no file";
        return false;
    };
}
} // namespace

// A new option needs its field in LauncherOptions and a row here. The rows refer to `options`
// itself, so the table must not be used after it is gone.
std::vector<CommandOption> LauncherOptionTable(LauncherOptions& options)
{
    return {
        {"--where", nullptr, nullptr, "print the folder where GAME keeps its saves, and play nothing",
         SetsFlag(options.where)},
        {"--open", nullptr, nullptr,
         "play GAME, or the demo when none is given; a failure also shows in a message box (for the desktop)",
         SetsFlag(options.open)},
        {"--scale", nullptr, "N", "show the game N times larger, every pixel a sharp square (N from 1 to 16)",
         SetsScale(options.scale)},
        {"--fit", nullptr, nullptr,
         "show the game as large as the screen less its panels allows, title bar included, aspect kept (softened "
         "when not a whole factor)",
         SetsFlag(options.fit)},
        {"--fullscreen", nullptr, nullptr,
         "play full screen: the largest whole factor that fits (with --fit: the largest size), black bars around",
         SetsFlag(options.fullScreen)},
        {"--scene", nullptr, "NAME",
         "start at the scene of that name instead of the first one (and there again at each --watch reload)",
         KeepsText(options.scene)},
        {"--debug", nullptr, nullptr,
         "play with the debug overlay: F1 shows or hides it, F2 pauses the game's time, F3 steps one frame",
         SetsFlag(options.debug)},
        {"--watch", nullptr, nullptr,
         "GAME is a folder: reload it when its files change and the checker finds no error (overlay as --debug)",
         SetsFlag(options.watch)},
        {"--record", nullptr, "FILE",
         "write down what the run depends on (seed, frame times, input, dialog answers) for orvane-run --input",
         KeepsPath(options.record)},
        {"--dump", nullptr, "FILE", "with --record: write the state the game ends in, as orvane-run --dump does",
         KeepsPath(options.dump)},
        VerboseOption(options.verbose),
        {"--help", "-h", nullptr, "print this help", SetsFlag(options.help)},
        {"--version", nullptr, nullptr, "print the version", SetsFlag(options.version)},
    };
}

bool ParseLauncherOptions(const std::vector<std::string>& arguments, LauncherOptions& options, std::string& error)
{
    std::vector<std::string> games;
    if (!ReadCommandLine(arguments, LauncherOptionTable(options), games, error))
        return false;
    // Fields may already be written when this fails, so after false the options are not to be
    // relied on. No game at all is accepted here and leaves `game` empty for the caller to judge.
    if (games.size() > 1)
    {
        error = "more than one game given: " + games[0] + " and " + games[1];
        return false;
    }
    options.game = games.empty() ? "" : games[0];
    return true;
}
