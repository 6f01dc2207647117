/*
 * Sends the window a WM_DELETE_WINDOW client message over a display connection of its own; when no
 * display opens, nothing is sent.
 */
#include "WindowRequests.h"

#include <X11/Xlib.h>

void AskWindowToClose(sf::WindowHandle window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &event);
    // Flushes the queued event before the connection goes.
    XSync(display, False);
    XCloseDisplay(display);
}
