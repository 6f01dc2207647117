#ifndef ORVANE_LAUNCHER_LAUNCHER_H
#define ORVANE_LAUNCHER_LAUNCHER_H

#include <iosfwd>
#include <string>
#include <vector>

// What the launcher finds beside itself: the player it starts and the demo game it suggests.
struct LauncherInstallation
{
    std::string player;
    std::string demo;
};

// The command line of orvane (arguments without the program name). Playing a game prepares its
// home and replaces this process by the player started from there, so it returns only on failure;
// with --debug or --watch the game plays in this process, which returns the player's exit code.
// Returns 0 on success, 1 when the game cannot be played, 2 on a usage error.
int RunLauncher(const std::vector<std::string>& arguments, const LauncherInstallation& installation, std::ostream& out,
                std::ostream& err);

#endif
