#ifndef ORVANE_RUN_VIRTUALDISPLAY_H
#define ORVANE_RUN_VIRTUALDISPLAY_H

#include <string>

#include <sys/types.h>

// The X display a run draws with, even where there is none (a CI machine): the one DISPLAY names,
// else a private virtual X server started for this process, stopped when this object goes (and
// with this process, however it ends).
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Sets DISPLAY for this process when it was unset; false with the reason when no display can
    // be had. `xvfb` is the program to look for on the PATH.
    bool Open(std::string& error, const std::string& xvfb = "Xvfb");

    // How long a starting server may take to take connections.
    static constexpr int startSeconds = 20;

private:
    bool StartServer(const std::string& program, std::string& error);

    pid_t server = -1;
};

// The program of that name on the PATH, empty when there is none.
std::string FindOnPath(const std::string& name);

#endif
