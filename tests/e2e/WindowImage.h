#ifndef ORVANE_TESTS_E2E_WINDOWIMAGE_H
#define ORVANE_TESTS_E2E_WINDOWIMAGE_H

#include <string>
#include <vector>

// What a window shows now, read from the X server, one 0xRRGGBB value a pixel, row after row.
// Empty when the window cannot be read. (Xlib stays out of the tests' headers: its macros clash.)
struct WindowImage
{
    int width = 0;
    int height = 0;
    std::vector<unsigned> pixels;

    unsigned At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

WindowImage CaptureWindow(const std::string& windowId);

#endif
