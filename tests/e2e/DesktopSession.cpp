/*
 * Starts an X server, openbox and an optional panel as helpers of a test, one after the other,
 * because each step connects to what the step before brought up. The display number read from the
 * server feeds every later X connection and, through DisplayVariable(), every command run on the
 * desktop. Start and Stop handle the child processes, while Eventually polls the root window's
 * properties until the window manager and the panel have taken effect. Queries run xprop or
 * xwininfo as separate programs and pick the values out of their text.
 */
#include "e2e/DesktopSession.h"

#include "e2e/Process.h"
#include "e2e/ScreenWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{
// Limit of each Eventually wait, so the window manager and the panel may each take this long.
constexpr auto startTime = std::chrono::seconds(20);

// A child running the program, its output discarded, ended with the test process however it ends.
pid_t Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int keptOpen = -1)
{
    // Built before the fork, so the child has its arguments ready. When execvp fails the caller
    // still gets a valid pid; the failure shows later, as a closed pipe or a wait that runs out.
    const std::vector<char*> argv = ArgumentVector(arguments);
    std::vector<std::string> variables = environment;
    const pid_t child = fork();
    if (child == 0)
    {
        // This setting survives execvp, so the program itself gets SIGTERM when the thread that
        // forked it ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // putenv keeps the pointer instead of copying the text, hence the writable copies, which
        // stay alive until execvp replaces the process.
        for (std::string& variable : variables)
            putenv(variable.data());
        const int nothing = open("/dev/null", O_RDWR);
        for (int stream = 0; stream < 3; ++stream)
            dup2(nothing, stream);
        // Drops the descriptors inherited from the test process, among them the read end of the
        // server's pipe. keptOpen keeps its number across fork and exec, so it can be named on the
        // command line.
        for (int descriptor = 3; descriptor < 1024; ++descriptor)
            if (descriptor != keptOpen)
                close(descriptor);
        execvp(argv[0], argv.data());
        // _exit skips the exit handlers and the buffered output copied from the test process,
        // which exit would run and write a second time.
        _exit(127);
    }
    return child;
}

void Stop(pid_t child)
{
    // Covers a child that was not started (-1) or a failed fork. kill with -1 would signal every
    // process the user may signal, and with 0 the test's own process group.
    if (child <= 0)
        return;
    kill(child, SIGTERM);
    WaitForExit(child);
}

// Polls until the test holds or the time runs out.
template <typename Test> bool Eventually(Test test)
{
    // The test runs at least once, and the clock is read after a failed try, so a slow last try
    // can end past the deadline.
    const auto deadline = std::chrono::steady_clock::now() + startTime;
    while (!test())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        usleep(10000);
    }
    return true;
}

// The values of a root window property, empty when it is not set. AnyPropertyType lets it read
// both the check window (a WINDOW) and the work area (CARDINALs).
std::vector<long> RootCardinals(Display* display, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Xlib hands over format 32 items as C longs, even where a long has 64 bits, hence the cast.
    // The length of 64 counts 32-bit units, so at most 64 values are read.
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, name, False), 0, 64, False,
                           AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
        data && format == 32)
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data)
        XFree(data);
    return values;
}

// The number after the first occurrence of the label, 0 without one. atoi skips the spaces
// between: "Width: 800" with the label "Width:" gives 800.
int Number(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + label.size());
}
} // namespace

DesktopSession::DesktopSession(int width, int height, int panelHeight)
{
    char pattern[] = "/tmp/orvane-desktop-XXXXXX";
    home = mkdtemp(pattern) ? pattern : "/tmp";
    // The && stops at the first step that fails, so no later step waits for a server that is not
    // there.
    ready = StartServer(width, height) && StartWindowManager() && AddPanel(width, height, panelHeight);
}

DesktopSession::~DesktopSession()
{
    // The panel's connection is closed while the server still runs, since Xlib ends the whole
    // process when it finds a connection broken. The window manager then goes before the server it
    // depends on.
    if (panelConnection)
        XCloseDisplay(static_cast<Display*>(panelConnection));
    Stop(windowManager);
    Stop(server);
    std::system(("rm -rf '" + home + "'").c_str());
}

bool DesktopSession::StartServer(int width, int height)
{
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The server gets the pipe's write end by number. With -noreset it keeps its state when its
    // last client disconnects.
    server = Start(
        {"Xvfb", "-displayfd", std::to_string(channel[1]), "-nolisten", "tcp", "-noreset", "-screen", "0", screen}, {},
        channel[1]);
    // With this copy closed the server holds the last write end, so if it dies, read returns 0 and
    // the loop below ends at once instead of waiting out its 20 seconds.
    close(channel[1]);
    // The server writes its display number and a line end once it takes connections.
    std::string number;
    pollfd waiting{channel[0], POLLIN, 0};
    char c = 0;
    while (poll(&waiting, 1, 20000) > 0 && read(channel[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(channel[0]);
    display = ":" + number;
    // Without the line end the number may be cut short, as "1" from "12". The text "5" and a line
    // end gives ":5".
    return !number.empty() && c == '\n';
}

bool DesktopSession::StartWindowManager()
{
    // The home and XDG directories point into the session, so openbox does not pick up settings
    // from the user's own home.
    windowManager = Start({"openbox"}, {DisplayVariable(), "HOME=" + home, "XDG_CONFIG_HOME=" + home,
                                        "XDG_CACHE_HOME=" + home, "XDG_DATA_HOME=" + home});
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    // The window manager is up once it names its check window and has written the work area.
    const bool up = Eventually(
        [&]
        {
            return !RootCardinals(connection, "_NET_SUPPORTING_WM_CHECK").empty() &&
                   RootCardinals(connection, "_NET_WORKAREA").size() >= 4;
        });
    XCloseDisplay(connection);
    return up;
}

bool DesktopSession::AddPanel(int width, int height, int panelHeight)
{
    // Without a panel there is no connection to keep, and the destructor skips closing it.
    if (panelHeight == 0)
        return true;
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    // Kept open because the server destroys the panel window when its connection closes. Stored
    // before the wait below, so the destructor closes it even when that wait fails.
    panelConnection = connection;
    const Window panel =
        XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, height - panelHeight,
                            static_cast<unsigned>(width), static_cast<unsigned>(panelHeight), 0, 0, 0x404040);
    Atom dock = XInternAtom(connection, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(connection, panel, XInternAtom(connection, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&dock), 1);
    // Bottom strut across the whole width: left, right, top, bottom, then each side's extent.
    long strut[12] = {0, 0, 0, panelHeight, 0, 0, 0, 0, 0, 0, 0, width - 1};
    // For a screen 1280 wide and a panel 40 high, the fourth value is 40 and the last, an
    // inclusive end, 1279.
    XChangeProperty(connection, panel, XInternAtom(connection, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
    XChangeProperty(connection, panel, XInternAtom(connection, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 4);
    // A panel shown while the window manager was still starting may go unseen: it is shown again
    // until the work area leaves it out.
    auto lastShown = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    return Eventually(
        [&]
        {
            // lastShown starts a second in the past, so the first try maps the panel at once;
            // later tries do so at most every 500 ms.
            if (std::chrono::steady_clock::now() - lastShown >= std::chrono::milliseconds(500))
            {
                XUnmapWindow(connection, panel);
                XMapWindow(connection, panel);
                // Nothing here waits for a reply on this connection, so without the flush the
                // requests could stay in Xlib's buffer.
                XFlush(connection);
                lastShown = std::chrono::steady_clock::now();
            }
            return WorkArea().height == height - panelHeight;
        });
}

ScreenArea DesktopSession::WorkArea() const
{
    // sed turns "_NET_WORKAREA(CARDINAL) = 0, 0, 1280, 680" into bare numbers. With several
    // desktops the first four values, those of the first desktop, are taken.
    std::istringstream values(Run("xprop -root _NET_WORKAREA | sed 's/.*= //; s/,/ /g'"));
    ScreenArea area;
    values >> area.x >> area.y >> area.width >> area.height;
    return area;
}

std::string DesktopSession::Run(const std::string& command) const
{
    // Texts in UTF-8, whatever the locale the tests run in.
    return CommandOutput(DisplayVariable() + " LC_ALL=C.UTF-8 " + command + " 2>/dev/null");
}

std::string DesktopSession::ShownWindow(const std::string& title, double seconds) const
{
    // The leading :: picks the free function; the plain name would mean this member.
    return ::ShownWindow(title, seconds, DisplayVariable() + " LC_ALL=C.UTF-8");
}

ScreenArea DesktopSession::Frame(const std::string& window) const
{
    std::string frame = window;
    for (;;)
    {
        // Climbs one parent at a time until the parent is the root. A window placed directly below
        // the root is its own frame.
        const std::string tree = Run("xwininfo -tree -id " + frame);
        const std::size_t root = tree.find("Root window id: "), parent = tree.find("Parent window id: ");
        if (root == std::string::npos || parent == std::string::npos)
            return {};
        // 16 and 18 are the lengths of the two labels; each id runs to the next space.
        const std::string rootId = tree.substr(root + 16, tree.find(' ', root + 16) - root - 16);
        const std::string parentId = tree.substr(parent + 18, tree.find(' ', parent + 18) - parent - 18);
        if (parentId == rootId)
            break;
        frame = parentId;
    }
    const std::string info = Run("xwininfo -id " + frame);
    return {Number(info, "Absolute upper-left X:"), Number(info, "Absolute upper-left Y:"), Number(info, "Width:"),
            Number(info, "Height:")};
}

std::string DesktopSession::Property(const std::string& window, const std::string& name) const
{
    return Run("xprop -id " + window + " " + name);
}
