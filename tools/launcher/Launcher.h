#ifndef ORVANE_LAUNCHER_LAUNCHER_H
#define ORVANE_LAUNCHER_LAUNCHER_H

#include <iosfwd>
#include <string>
#include <vector>

// What the launcher finds beside itself: the demo game it suggests.
struct LauncherInstallation
{
    std::string demo;
};

// The command line of orvane (arguments without the program name). Playing a game prepares its
// home, makes it the working directory and plays the game there in this process, its log on
// standard output. Returns the game's exit code when it was played, 1 when it cannot be played,
// 2 on a usage error.
int RunLauncher(const std::vector<std::string>& arguments, const LauncherInstallation& installation, std::ostream& out,
                std::ostream& err);

#endif
