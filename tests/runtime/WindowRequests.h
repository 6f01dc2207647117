#ifndef ORVANE_TESTS_RUNTIME_WINDOWREQUESTS_H
#define ORVANE_TESTS_RUNTIME_WINDOWREQUESTS_H

#include <SFML/Window/WindowHandle.hpp>

// Asks the window to close as its close button does, and returns once the X server has passed the
// request on to the window's owner. (Xlib stays out of the tests' headers: its macros clash.)
void AskWindowToClose(sf::WindowHandle window);

#endif
