#include "player/XErrors.h"
#include "diagnostics/Latin1.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Without the handler, Xlib's default one ends this very process.
TEST(XErrors, RefusedRequestIsLoggedAndTheProgramGoesOn)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Passing null restores Xlib's default handler, so the logging seen below can only come from
    // the call that follows.
    const XErrorHandler previous = XSetErrorHandler(nullptr);
    LogXErrorsInsteadOfExiting();

    CaptureStdout();
    XMapWindow(display, 0x7FFFFFFF); // no such window
    // Xlib buffers requests; the round trip makes the error arrive before the captured output is
    // read.
    XSync(display, False);
    EXPECT_EQ(GetCapturedStdout(), "Erreur X : BadWindow (invalid Window parameter) (requête 8)\n"_latin1);

    XSetErrorHandler(previous);
    XCloseDisplay(display);
}

// What a window manager's or a tool's "destroy" looks like to the window's owner: its next request
// on the window is refused.
TEST(XErrors, AWindowAnotherClientDestroyedIsKnownGone)
{
    Display* display = XOpenDisplay(nullptr);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(other, nullptr);
    const XErrorHandler previous = XSetErrorHandler(nullptr);
    LogXErrorsInsteadOfExiting();
    const Window kept = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    const Window destroyed = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    // Requests of two connections have no common order, so the windows must exist on the server
    // before the other client names one.
    XSync(display, False);
    XDestroyWindow(other, destroyed);
    XSync(other, False);

    CaptureStdout();
    for (const Window window : {kept, destroyed})
    {
        Window root, child;
        int rootX, rootY, x, y;
        unsigned buttons;
        // Asks the same of both windows, so only the destroyed one can cause an error.
        XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &buttons);
    }
    XSync(display, False);
    EXPECT_NE(GetCapturedStdout(), "");
    EXPECT_TRUE(WindowWasDestroyed(destroyed));
    EXPECT_FALSE(WindowWasDestroyed(kept));

    XSetErrorHandler(previous);
    XDestroyWindow(display, kept);
    XCloseDisplay(other);
    XCloseDisplay(display);
}
