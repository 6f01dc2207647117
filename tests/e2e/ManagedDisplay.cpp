#include "e2e/ManagedDisplay.h"

#include "e2e/Process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
void Stop(pid_t child)
{
    if (child > 0)
    {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
}

bool Within(double seconds, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
} // namespace

ManagedDisplay::ManagedDisplay(int width, int height)
{
    if (const char* display = std::getenv("DISPLAY"))
        previousDisplay = display;
    ready = StartServer(width, height) && StartWindowManager();
}

ManagedDisplay::~ManagedDisplay()
{
    Stop(windowManager);
    Stop(server);
    if (previousDisplay)
        setenv("DISPLAY", previousDisplay->c_str(), 1);
    else
        unsetenv("DISPLAY");
}

// The server picks a free display number itself and writes it on a pipe.
bool ManagedDisplay::StartServer(int width, int height)
{
    int numbers[2];
    if (pipe(numbers) != 0)
        return false;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server = fork();
    if (server == 0)
    {
        close(numbers[0]);
        const std::string fd = std::to_string(numbers[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(numbers[1]);
    std::string number;
    pollfd waiting{numbers[0], POLLIN, 0};
    char c = 0;
    while (poll(&waiting, 1, 10000) > 0 && read(numbers[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(numbers[0]);
    if (number.empty())
        return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

bool ManagedDisplay::StartWindowManager()
{
    windowManager = fork();
    if (windowManager == 0)
    {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    return Within(
        10,
        [] { return CommandOutput("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; });
}
