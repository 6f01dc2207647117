/*
 * Hands the DISPLAY value of a new desktop session to the test's own process.
 */
#include "e2e/ManagedDisplay.h"

#include <string>

namespace
{
// ":N", of "DISPLAY=:N".
std::string DisplayName(const DesktopSession& desktop)
{
    const std::string variable = desktop.DisplayVariable();
    return variable.substr(variable.find('=') + 1);
}
} // namespace

// Member order matters: display is built from desktop, and is destroyed before it.
ManagedDisplay::ManagedDisplay(int width, int height)
    : desktop(width, height, 0), display("DISPLAY", DisplayName(desktop))
{
}
