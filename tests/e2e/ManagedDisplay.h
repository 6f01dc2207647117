#ifndef ORVANE_TESTS_E2E_MANAGEDDISPLAY_H
#define ORVANE_TESTS_E2E_MANAGEDDISPLAY_H

// A display of the test's own, with a real window manager (openbox), where windows can be resized,
// maximised and made full screen as on a player's desktop, without disturbing the suite's display.
// While it lives, DISPLAY names it, so the tests' X helpers and xdotool work there.

#include <optional>
#include <string>

#include <sys/types.h>

class ManagedDisplay
{
public:
    ManagedDisplay(int width, int height);
    ~ManagedDisplay();
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    // Whether the server and the window manager are both up.
    bool Ready() const { return ready; }

private:
    bool StartServer(int width, int height);
    bool StartWindowManager();

    pid_t server = -1;
    pid_t windowManager = -1;
    std::optional<std::string> previousDisplay;
    bool ready = false;
};

#endif
