/*
 * Copies a window's pixels over its own short-lived X connection, swallowing X errors meanwhile,
 * so a failed read gives an empty image.
 */
#include "e2e/WindowImage.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// A window gone or not shown meanwhile is no reason to end the tests.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

WindowImage CaptureWindow(const std::string& windowId)
{
    WindowImage captured;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return captured;
    const Window window = std::stoul(windowId);
    const auto previousHandler = XSetErrorHandler(IgnoreError);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes))
        image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image)
    {
        captured.width = attributes.width;
        captured.height = attributes.height;
        // Rows go outermost because At() reads index y * width + x: in a window 100 wide, pixel
        // (5, 2) is entry 205.
        for (int y = 0; y < captured.height; ++y)
            for (int x = 0; x < captured.width; ++x)
                captured.pixels.push_back(static_cast<unsigned>(XGetPixel(image, x, y) & 0xFFFFFF));
        XDestroyImage(image);
    }
    // Errors arrive asynchronously; waiting for them here keeps late ones from reaching the
    // restored handler, which by default exits the process.
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    XCloseDisplay(display);
    return captured;
}
