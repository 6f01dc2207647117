#ifndef ORVANE_TESTS_E2E_SCREENWINDOWS_H
#define ORVANE_TESTS_E2E_SCREENWINDOWS_H

// The windows a player sees on the test display, found by their exact title, and the real input
// sent to them, through xdotool.

#include "e2e/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <unistd.h>

// Whether a window titled exactly `title` is shown (mapped) now.
inline bool ShowsWindow(const std::string& title)
{
    return !CommandOutput("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null").empty();
}

// The id of a shown window titled exactly `title`, waiting up to `seconds` for one; empty when none
// shows in time. `environment` (NAME=value words) names another display than the tests' own.
inline std::string ShownWindow(const std::string& title, double seconds = 20, const std::string& environment = "")
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do
    {
        const std::string found =
            CommandOutput(environment + " xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null");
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
