#include "e2e/ManagedDisplay.h"

#include <cstdlib>

ManagedDisplay::ManagedDisplay(int width, int height) : desktop(width, height, 0)
{
    if (const char* display = std::getenv("DISPLAY"))
        previousDisplay = display;
    const std::string variable = desktop.DisplayVariable();
    setenv("DISPLAY", variable.substr(variable.find('=') + 1).c_str(), 1);
}

ManagedDisplay::~ManagedDisplay()
{
    if (previousDisplay)
        setenv("DISPLAY", previousDisplay->c_str(), 1);
    else
        unsetenv("DISPLAY");
}
