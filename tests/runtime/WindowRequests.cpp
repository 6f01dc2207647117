/*
 * Opens a connection of its own to the X server for each request, sends one client message to the
 * window itself or to the root window, and closes the connection again; without a display it does
 * nothing.
 */
#include "WindowRequests.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace
{
// Sends a client message about the window to `to`, as the window manager or a pager does.
void SendRequest(sf::WindowHandle window, const char* type, std::initializer_list<const char*> atoms, long first,
                 bool toRoot)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    // Slots fill in order: a close request puts its atom in slot 0, as `first` is negative, while
    // maximising gives 1, two atoms, then 1 in slot 3.
    int at = 0;
    if (first >= 0)
        event.xclient.data.l[at++] = first;
    for (const char* atom : atoms)
        event.xclient.data.l[at++] = static_cast<long>(XInternAtom(display, atom, False));
    if (toRoot)
        event.xclient.data.l[at] = 1; // asked by an application
    XSendEvent(display, toRoot ? DefaultRootWindow(display) : window, False,
               toRoot ? SubstructureRedirectMask | SubstructureNotifyMask : NoEventMask, &event);
    // Waits until the server has processed the request, so it is delivered before the connection
    // closes.
    XSync(display, False);
    XCloseDisplay(display);
}
} // namespace

void AskWindowToClose(sf::WindowHandle window)
{
    SendRequest(window, "WM_PROTOCOLS", {"WM_DELETE_WINDOW"}, -1, false);
}

void AskToMaximise(sf::WindowHandle window)
{
    SendRequest(window, "_NET_WM_STATE", {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}, 1, true);
}
