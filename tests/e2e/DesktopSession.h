#ifndef ORVANE_TESTS_E2E_DESKTOPSESSION_H
#define ORVANE_TESTS_E2E_DESKTOPSESSION_H

// A desktop of its own for a test: a private virtual X server of a chosen size, a real window
// manager (openbox) and a panel along the bottom of the screen that the work area leaves out, so
// that windows are placed as on a player's desktop without disturbing the suite's display. Its
// windows are read as a player's tools see them (xwininfo, xprop).

#include "player/DesktopWindow.h"

#include <ostream>
#include <string>

#include <sys/types.h>

// As xwininfo writes a geometry: WIDTHxHEIGHT+X+Y.
inline std::ostream& operator<<(std::ostream& out, const ScreenArea& area)
{
    return out << area.width << "x" << area.height << "+" << area.x << "+" << area.y;
}

class DesktopSession
{
public:
    // Starts the server, the window manager and a panel `panelHeight` high (none when 0); Ready()
    // says whether all of them are up.
    DesktopSession(int width, int height, int panelHeight);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool Ready() const { return ready; }
    // "DISPLAY=:N", for the programs the test starts there.
    std::string DisplayVariable() const { return "DISPLAY=" + display; }
    // What the window manager gives as the work area.
    ScreenArea WorkArea() const;
    // The output of a command run on this desktop.
    std::string Run(const std::string& command) const;
    // The id of the shown window of that exact title, waiting up to `seconds`; empty when none.
    std::string ShownWindow(const std::string& title, double seconds = 20) const;
    // The window's frame (its outermost ancestor below the root) on the screen, as xwininfo gives
    // it; zero-sized when the window is gone.
    ScreenArea Frame(const std::string& window) const;
    // A property of the window as xprop prints it.
    std::string Property(const std::string& window, const std::string& name) const;

private:
    bool StartServer(int width, int height);
    bool StartWindowManager();
    bool AddPanel(int width, int height, int panelHeight);

    std::string display;
    std::string home;
    pid_t server = -1;
    pid_t windowManager = -1;
    void* panelConnection = nullptr;
    bool ready = false;
};

#endif
