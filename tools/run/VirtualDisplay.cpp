/*
 * Makes sure there is an X display to draw with. Open uses the one DISPLAY names, or else finds
 * the server program on the PATH and starts it as a child process. The child reports its display
 * number through a pipe, and DISPLAY is then set from it, so Open must come before anything that
 * connects to X.
 */
#include "run/VirtualDisplay.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
bool CanOpen(const char* display)
{
    Display* connection = XOpenDisplay(display);
    if (connection)
        XCloseDisplay(connection);
    return connection != nullptr;
}

// The server writes its display number, then a line end, once it takes connections; empty when
// it ends or the time runs out first.
std::string ReadDisplayNumber(int channel)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(VirtualDisplay::startSeconds);
    std::string number;
    while (number.empty() || number.back() != '\n')
    {
        // Worked out anew for each byte, so the limit covers the whole wait and not each read.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{channel, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            return "";
        char c = 0;
        if (::read(channel, &c, 1) != 1)
            return "";
        number += c;
    }
    // Drops the line end: "99\n" becomes "99", and DISPLAY becomes ":99".
    number.pop_back();
    return number;
}
} // namespace

std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
    {
        // An empty entry in PATH stands for the current folder, so "/usr/bin::/bin" also tries
        // "./" and the name.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

VirtualDisplay::~VirtualDisplay()
{
    // `server` is positive only in the parent after a fork that worked. Waiting for the child
    // keeps it from staying behind as a zombie, also when it never came up.
    if (server > 0)
    {
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
    }
}

bool VirtualDisplay::Open(std::string& error, const std::string& xvfb)
{
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset. One that is set but cannot be opened is an error; no
    // private server is started in its place.
    if (display && *display)
    {
        if (!CanOpen(display))
            error = std::string("cannot open the display ") + display;
        return error.empty();
    }
    const std::string program = FindOnPath(xvfb);
    if (program.empty())
    {
        error = "no display: DISPLAY is unset and " + xvfb + " is not on the PATH; install the package xvfb";
        return false;
    }
    return StartServer(program, error);
}

bool VirtualDisplay::StartServer(const std::string& program, std::string& error)
{
    int channel[2];
    if (::pipe(channel) != 0)
    {
        error = "no display: cannot start " + program;
        return false;
    }
    server = ::fork();
    if (server == 0)
    {
        // The server goes with this process, however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(channel[0]);
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, 0);
        ::dup2(nothing, 1);
        ::dup2(nothing, 2);
        // The pipe's write end stays open across execl, and the server is told its number as text.
        const std::string fd = std::to_string(channel[1]);
        ::execl(program.c_str(), program.c_str(), "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                "1280x1024x24", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(channel[1]);
    // With the parent's write end closed, a child that dies, even at _exit(127), closes the pipe
    // and ends the read at once instead of after the full wait. A failed fork gives an empty
    // number too and takes the same error path.
    const std::string number = server > 0 ? ReadDisplayNumber(channel[0]) : "";
    ::close(channel[0]);
    if (number.empty())
    {
        error = "no display: " + program + " did not start";
        return false;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}
