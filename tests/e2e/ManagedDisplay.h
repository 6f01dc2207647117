#ifndef ORVANE_TESTS_E2E_MANAGEDDISPLAY_H
#define ORVANE_TESTS_E2E_MANAGEDDISPLAY_H

// A desktop of the test's own with its window manager (see DesktopSession), that the test's own
// process works on: while it lives DISPLAY names it, so that the windows the test opens, the
// tests' X helpers and xdotool all work there, as on a player's desktop.

#include "e2e/DesktopSession.h"
#include "e2e/Process.h"

class ManagedDisplay
{
public:
    ManagedDisplay(int width, int height);
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    bool Ready() const { return desktop.Ready(); }

private:
    DesktopSession desktop;
    ScopedVariable display;
};

#endif
