#ifndef ORVANE_TESTS_DIALOGS_SCREENDRIVER_H
#define ORVANE_TESTS_DIALOGS_SCREENDRIVER_H

// Drives dialog windows with real X events, the way a player and a window manager would:
// xdotool moves the pointer, clicks and types; an X client message asks a window to close.
// Every dialog window shows on one display, so the tests that open them hold ctest's
// "dialog-windows" lock (tests whose suite name begins with "Dialog").

#include <FL/Fl_Window.H>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace screen
{
// An xdotool command running in the background while the test's event loop handles the events
// it makes. Destroying it waits for it to end.
class Xdotool
{
public:
    explicit Xdotool(const std::vector<std::string>& arguments);
    ~Xdotool();
    Xdotool(Xdotool&& other) noexcept;
    Xdotool(const Xdotool&) = delete;
    Xdotool& operator=(const Xdotool&) = delete;
    Xdotool& operator=(Xdotool&&) = delete;

    // Waits for it to end; its exit code, or -1.
    int Wait();

private:
    pid_t child = -1;
};

// Raises the window, moves the pointer to (x, y) of its client area and clicks button 1 there
// (`clicks` times).
Xdotool ClickIn(const Fl_Window& window, int x, int y, int clicks = 1);
// Clicks at (x, y) of the window, then types the text with the keyboard.
Xdotool ClickAndType(const Fl_Window& window, int x, int y, const std::string& text);
// The window manager's close request (WM_DELETE_WINDOW), sent from a connection of its own.
void RequestClose(const Fl_Window& window);
// Resizes the window as a window manager would, from a connection of its own.
void ResizeFromOutside(const Fl_Window& window, int w, int h);

// Runs the toolkit's loop until the window is mapped and drawn.
void WaitUntilShown(Fl_Window& window);
// Runs the toolkit's loop until the window is hidden; after `seconds` the test fails and the
// window is hidden.
void RunUntilHidden(Fl_Window& window, double seconds = 10);

// For dialogs that an action opens and waits on: once the first dialog window is shown, `act`
// runs on it from within the action's wait. A window still open after `seconds` fails the test
// and is hidden. Watching stops when the watch is destroyed.
class DialogWatch
{
public:
    explicit DialogWatch(std::function<void(Fl_Window&)> act, double seconds = 10);
    ~DialogWatch();
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;

private:
    static void Poll(void* watch);
    static void GiveUp(void* watch);

    std::function<void(Fl_Window&)> act;
};

// The colour at (x, y) of a shown window, as red, green and blue.
using Rgb = std::array<int, 3>;
Rgb Pixel(Fl_Window& window, int x, int y);

// The bytes of a text property of a shown window (WM_NAME, say), as another client reads them.
std::string TextProperty(const Fl_Window& window, const char* name);

// The centre of a widget, in its window.
int CentreX(const Fl_Widget& widget);
int CentreY(const Fl_Widget& widget);
} // namespace screen

#endif
