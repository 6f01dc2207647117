#ifndef ORVANE_TESTS_E2E_SCREENWINDOWS_H
#define ORVANE_TESTS_E2E_SCREENWINDOWS_H

// The windows a player sees on the test display, found by their exact title, and the real input
// sent to them, through xdotool.

#include "e2e/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>

#include <unistd.h>

// The shown (mapped) windows titled exactly `title`, one id a line. xdotool gives up its search with
// an X error when a window it walks is destroyed meanwhile, as other tests' windows are: such a
// search is asked again, since it says nothing about the title.
inline std::string SearchShownWindows(const std::string& title, const std::string& environment = "")
{
    const std::string command = environment + " xdotool search --onlyvisible --name '^" + title + "$' 2>&1";
    std::string output;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        output = CommandOutput(command);
        if (output.find("X Error") != std::string::npos)
            continue;
        std::istringstream lines(output);
        std::string ids;
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                ids += line + "\n";
        return ids;
    }
    ADD_FAILURE() << "xdotool kept failing: " << output;
    return "";
}

// Whether a window titled exactly `title` is shown (mapped) now.
inline bool ShowsWindow(const std::string& title)
{
    return !SearchShownWindows(title).empty();
}

// The id of a shown window titled exactly `title`, waiting up to `seconds` for one; empty when none
// shows in time. `environment` (NAME=value words) names another display than the tests' own.
inline std::string ShownWindow(const std::string& title, double seconds = 20, const std::string& environment = "")
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do
    {
        const std::string found = SearchShownWindows(title, environment);
        if (!found.empty())
            return found.substr(0, found.find('\n'));
        usleep(20000);
    } while (std::chrono::steady_clock::now() < deadline);
    return "";
}

inline void Xdotool(const std::string& arguments)
{
    EXPECT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

#endif
