#ifndef ORVANE_TESTS_RUNTIME_WINDOWREQUESTS_H
#define ORVANE_TESTS_RUNTIME_WINDOWREQUESTS_H

#include <SFML/Window/WindowHandle.hpp>

// Asks the window to close as its close button does, and returns once the X server has passed the
// request on to the window's owner. (Xlib stays out of the tests' headers: its macros clash.)
void AskWindowToClose(sf::WindowHandle window);

// Asks the window manager to maximise the window, as a desktop's own controls do.
void AskToMaximise(sf::WindowHandle window);

#endif
