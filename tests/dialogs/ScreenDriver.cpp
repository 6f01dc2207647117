/*
 * Drives windows from outside the toolkit, through xdotool processes and separate X connections,
 * and runs the toolkit's loop so that it handles the resulting events. Windows are addressed by
 * their X id, so WaitUntilShown comes before any click, close request or property read.
 * RunUntilHidden and DialogWatch each set a time limit that fails the test and hides the window,
 * so a stuck dialog cannot block the run.
 */
#include "ScreenDriver.h"

#include "runtime/WindowRequests.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros (None, Bool) would replace.
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cerrno>
#include <memory>

#include <spawn.h>
#include <sys/wait.h>

// Handed to xdotool so that it finds the same DISPLAY as the test.
extern char** environ;

namespace screen
{
namespace
{
std::string WindowId(const Fl_Window& window)
{
    return std::to_string(fl_xid(&window));
}

// Sends one client message of the type to the window, from a connection of its own.
template <typename Fill> void SendFromOutside(const Fl_Window& window, Fill fill)
{
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display);
    fill(display.get(), fl_xid(&window));
    // Waits until the server has processed the request, before the connection closes.
    XSync(display.get(), False);
}

void GiveUp(void* window)
{
    ADD_FAILURE() << "the dialog was still open";
    // Hiding the window is also what ends the loop in RunUntilHidden.
    static_cast<Fl_Window*>(window)->hide();
}

} // namespace

Xdotool::Xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {"/usr/bin/xdotool"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // Points into the strings of `all`, which must not change from here on. The list ends with a
    // null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0) << "xdotool";
}

Xdotool::Xdotool(Xdotool&& other) noexcept : child(other.child)
{
    // Leaves the source with nothing to wait for, so each process is waited for once.
    other.child = -1;
}

Xdotool::~Xdotool()
{
    Wait();
}

int Xdotool::Wait()
{
    if (child <= 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait while the child is still running, so it is repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    child = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Xdotool ClickIn(const Fl_Window& window, int x, int y, int clicks)
{
    const std::string id = WindowId(window);
    // One command does all the steps, so they run in order; coordinates count from the window's
    // corner.
    return Xdotool({"windowraise", id, "mousemove", "--window", id, std::to_string(x), std::to_string(y), "click",
                    "--repeat", std::to_string(clicks), "--delay", "50", "1"});
}

Xdotool ClickAndType(const Fl_Window& window, int x, int y, const std::string& text)
{
    const std::string id = WindowId(window);
    return Xdotool({"windowraise", id, "mousemove", "--window", id, std::to_string(x), std::to_string(y), "click", "1",
                    "type", "--delay", "20", text});
}

void RequestClose(const Fl_Window& window)
{
    AskWindowToClose(fl_xid(&window));
}

void ResizeFromOutside(const Fl_Window& window, int w, int h)
{
    SendFromOutside(window, [&](Display* display, Window id)
                    { XResizeWindow(display, id, static_cast<unsigned>(w), static_cast<unsigned>(h)); });
}

void WaitUntilShown(Fl_Window& window)
{
    // At most 500 turns of 0.01 seconds, about five seconds.
    for (int tries = 0; tries < 500 && !(window.shown() && window.visible()); ++tries)
        Fl::wait(0.01);
    ASSERT_TRUE(window.visible());
    // Drawn and known to the server before anything clicks it.
    Fl::flush();
    // Waits until the server has handled the toolkit's requests; the loop after it then draws what
    // is still damaged.
    XSync(fl_display, False);
    while (Fl::check() && window.damage())
    {
    }
}

void RunUntilHidden(Fl_Window& window, double seconds)
{
    Fl::add_timeout(seconds, GiveUp, &window);
    while (window.shown())
        Fl::wait();
    // A timeout left behind would fire later with a pointer to a window that may be gone.
    Fl::remove_timeout(GiveUp, &window);
}

DialogWatch::DialogWatch(std::function<void(Fl_Window&)> act, double seconds) : act(std::move(act))
{
    // Timeouts also run inside a dialog's own loop, which is how `act` gets its turn while the
    // action is still waiting.
    Fl::add_timeout(0.02, Poll, this);
    Fl::add_timeout(seconds, GiveUp, this);
}

DialogWatch::~DialogWatch()
{
    Fl::remove_timeout(Poll, this);
    Fl::remove_timeout(GiveUp, this);
}

void DialogWatch::Poll(void* data)
{
    auto* watch = static_cast<DialogWatch*>(data);
    Fl_Window* window = Fl::first_window();
    // Polling is renewed only while no drawn window is found, so `act` runs once.
    if (window && window->visible() && !window->damage())
        watch->act(*window);
    else
        Fl::repeat_timeout(0.02, Poll, data);
}

void DialogWatch::GiveUp(void*)
{
    if (Fl_Window* window = Fl::first_window())
    {
        ADD_FAILURE() << "the dialog was still open";
        window->hide();
    }
}

Rgb Pixel(Fl_Window& window, int x, int y)
{
    // The pixel is read from the current window, so this one is selected first.
    window.make_current();
    // Given no buffer, fl_read_image allocates one with new[], which the array form of unique_ptr
    // frees.
    const std::unique_ptr<uchar[]> rgb(fl_read_image(nullptr, x, y, 1, 1));
    return {rgb[0], rgb[1], rgb[2]};
}

int CentreX(const Fl_Widget& widget)
{
    return widget.x() + widget.w() / 2;
}

int CentreY(const Fl_Widget& widget)
{
    return widget.y() + widget.h() / 2;
}
std::string TextProperty(const Fl_Window& window, const char* name)
{
    // The window and its properties may still wait in the toolkit's connection.
    XSync(fl_display, False);
    std::string bytes;
    SendFromOutside(window,
                    [&](Display* display, Window id)
                    {
                        Atom type = 0;
                        int format = 0;
                        unsigned long count = 0, left = 0;
                        unsigned char* data = nullptr;
                        // Any property type is accepted, since the plain title and the desktop's
                        // differ in type. A missing property leaves the result empty.
                        XGetWindowProperty(display, id, XInternAtom(display, name, False), 0, 1 << 16, False,
                                           AnyPropertyType, &type, &format, &count, &left, &data);
                        if (data && format == 8)
                            bytes.assign(reinterpret_cast<const char*>(data), count);
                        if (data)
                            XFree(data);
                    });
    return bytes;
}
} // namespace screen
