#ifndef ORVANE_LAUNCHER_OPTIONS_H
#define ORVANE_LAUNCHER_OPTIONS_H

#include "common/CommandLine.h"

#include <string>
#include <vector>

// What the launcher's command line asks for. Options come in any order, before or after the game.
struct LauncherOptions
{
    std::string game; // the game argument, empty when none was given
    bool help = false;
    bool version = false;
    bool open = false;  // started by the desktop: the demo when no game is given
    bool where = false; // only print the game's home
    unsigned scale = 0; // a whole factor the window shows the game at; 0 when not given
    bool fit = false;   // the largest window that fits the screen
    bool fullScreen = false;
    bool debug = false; // the debug overlay and its keys
    bool watch = false; // the game is a folder, reloaded when its files change (with the overlay)
    // The terminal shows the whole log, loading progress included.
    bool verbose = false;
    std::string record; // the input script a recording writes (absolute), empty when not recording
    std::string dump;   // with a recording: where the state the game ends in is written (absolute)
    std::string scene;  // the scene the game starts at, as given (UTF-8); empty for the first one

    // Whether the game shows at another size than its own.
    bool Scaled() const { return scale > 0 || fit || fullScreen; }
};

// The largest whole factor --scale takes.
constexpr unsigned maxScale = 16;

// The launcher's options, each bound to its field of `options`.
std::vector<CommandOption> LauncherOptionTable(LauncherOptions& options);

// Reads the arguments (without the program name); see ReadCommandLine. False with the reason on a
// usage error, more than one game included.
bool ParseLauncherOptions(const std::vector<std::string>& arguments, LauncherOptions& options, std::string& error);

#endif
