#include "dialogs/DialogLoop.h"

#include <FL/Fl.H>
#include <FL/x.H>

namespace nw
{
bool OpenDisplay()
{
    if (fl_display)
        return true;
    // The toolkit would end the program when it finds no display; the dialogs only give up.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    fl_open_display(display);
    return true;
}

void WaitUntilClosed(Fl_Window& window)
{
    while (window.shown())
        Fl::wait();
}

void SendPendingRequests()
{
    Fl::flush();
    XSync(fl_display, False);
}
} // namespace nw
