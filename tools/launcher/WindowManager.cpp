/*
 * Asks the X server for the root window's property that announces a window manager; having no
 * display counts as having none.
 */
#include "launcher/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

bool WindowManagerRuns()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    // A missing property also returns Success, with type None, hence the tests of type and count.
    const bool runs = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                         &format, &count, &after, &data) == Success &&
                      type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return runs;
}
