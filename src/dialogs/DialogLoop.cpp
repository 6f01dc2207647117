/*
 * Connects the dialogs to the X display, shows their windows and runs the event loop until they
 * close. OpenDisplay must succeed first, because the other functions use the connection it sets
 * up.
 */
#include "dialogs/DialogLoop.h"

#include "diagnostics/Latin1.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <X11/Xatom.h>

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

void ShowTitled(Fl_Window& window, const std::string& latin1Title)
{
    window.show();
    // One byte is one character in Latin-1, so cutting by bytes splits none. The window must be
    // shown before this, since its X identifier exists only from then on.
    const std::string plain = latin1Title.substr(0, maxWindowTitleLength);
    for (const char* name : {"WM_NAME", "WM_ICON_NAME"})
        XChangeProperty(fl_display, fl_xid(&window), XInternAtom(fl_display, name, False), XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size()));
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
