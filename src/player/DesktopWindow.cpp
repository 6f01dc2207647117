#include "player/DesktopWindow.h"

#include "diagnostics/Latin1.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Window.hpp>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <poll.h>

// Made by the build from the committed icon (scripts/make-icon draws it).
extern "C" const unsigned char orvane_window_icon_data[];
extern "C" const unsigned long long orvane_window_icon_size;

namespace
{
// How long a window manager that takes requests for frame sizes may take to answer one.
constexpr std::chrono::milliseconds frameAnswerTime(250);

// The player's own connection, made once; null without a display. Only the main thread uses it.
Display* Connection()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

Atom AtomNamed(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

// The 32-bit values of a property (longs, as Xlib gives them); empty when the window has none.
std::vector<long> CardinalProperty(Display* display, Window window, const char* name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, AtomNamed(display, name), 0, 1024, False, type, &actualType, &format,
                           &count, &left, &data) == Success &&
        data && format == 32)
    {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

ScreenArea WholeScreen(Display* display)
{
    const int screen = DefaultScreen(display);
    return {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

// The work area of the current desktop, kept within the screen; the screen when it is unusable.
ScreenArea DesktopWorkArea(Display* display)
{
    const ScreenArea screen = WholeScreen(display);
    const Window root = DefaultRootWindow(display);
    const std::vector<long> areas = CardinalProperty(display, root, "_NET_WORKAREA", XA_CARDINAL);
    const std::vector<long> desktop = CardinalProperty(display, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    std::size_t first = desktop.empty() ? 0 : 4 * static_cast<std::size_t>(std::max(desktop[0], 0L));
    if (first + 4 > areas.size())
        first = 0;
    if (areas.size() < 4)
        return screen;
    const long left = std::max(areas[first], 0L), top = std::max(areas[first + 1], 0L);
    const long right = std::min(areas[first] + areas[first + 2], static_cast<long>(screen.width));
    const long bottom = std::min(areas[first + 1] + areas[first + 3], static_cast<long>(screen.height));
    if (right <= left || bottom <= top)
        return screen;
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

bool Supports(Display* display, const char* name)
{
    const std::vector<long> supported =
        CardinalProperty(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM);
    return std::count(supported.begin(), supported.end(), static_cast<long>(AtomNamed(display, name))) > 0;
}

std::vector<long> FrameProperty(Display* display, Window window)
{
    return CardinalProperty(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
}

// Whether the property changes within the time, its change events selected on this connection.
bool PropertyChangesSoon(Display* display, Window window, Atom property)
{
    const auto deadline = std::chrono::steady_clock::now() + frameAnswerTime;
    for (;;)
    {
        XEvent event;
        while (XCheckTypedWindowEvent(display, window, PropertyNotify, &event))
            if (event.xproperty.atom == property)
                return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{ConnectionNumber(display), POLLIN, 0};
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            return false;
    }
}

// Asks the window manager to say which frame it would give the window, and waits for its answer.
std::vector<long> AskFrame(Display* display, Window window)
{
    XSelectInput(display, window, PropertyChangeMask);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = AtomNamed(display, "_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XFlush(display);
    // The answer may have come before the selection took effect: the property is read in any case.
    PropertyChangesSoon(display, window, AtomNamed(display, "_NET_FRAME_EXTENTS"));
    XSelectInput(display, window, NoEventMask);
    return FrameProperty(display, window);
}

FrameExtents Frame(Display* display, Window window)
{
    std::vector<long> extents = FrameProperty(display, window);
    if (extents.size() < 4 && Supports(display, "_NET_REQUEST_FRAME_EXTENTS"))
        extents = AskFrame(display, window);
    if (extents.size() < 4)
        return {};
    const auto side = [](long pixels) { return static_cast<int>(std::clamp(pixels, 0L, 4096L)); };
    return {side(extents[0]), side(extents[1]), side(extents[2]), side(extents[3])};
}

// Where a frame of that length starts when centred in the area's span, or at its start when longer.
int CentredStart(int areaStart, int areaLength, int length)
{
    return areaStart + std::max(0, (areaLength - length) / 2);
}

void SetTextProperty(Display* display, Window window, const char* name, const char* type, const std::string& bytes)
{
    XChangeProperty(display, window, AtomNamed(display, name), AtomNamed(display, type), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// The icon as the desktop reads it: width, height, then one 0xAARRGGBB value a pixel.
const std::vector<long>& IconProperty()
{
    static const std::vector<long> icon = []
    {
        sf::Image image;
        std::vector<long> values;
        if (!image.loadFromMemory(orvane_window_icon_data, static_cast<std::size_t>(orvane_window_icon_size)))
            return values;
        const sf::Vector2u size = image.getSize();
        values = {static_cast<long>(size.x), static_cast<long>(size.y)};
        for (unsigned y = 0; y < size.y; ++y)
            for (unsigned x = 0; x < size.x; ++x)
            {
                const sf::Color pixel = image.getPixel(x, y);
                values.push_back(static_cast<long>((static_cast<unsigned long>(pixel.a) << 24) |
                                                   (static_cast<unsigned long>(pixel.r) << 16) |
                                                   (static_cast<unsigned long>(pixel.g) << 8) | pixel.b));
            }
        return values;
    }();
    return icon;
}
} // namespace

ScreenArea WorkArea()
{
    Display* display = Connection();
    return display ? DesktopWorkArea(display) : ScreenArea{};
}

FrameExtents WindowFrame(const sf::Window& window)
{
    Display* display = Connection();
    return display ? Frame(display, window.getSystemHandle()) : FrameExtents{};
}

sf::Vector2u RoomInWorkArea(const sf::Window& window)
{
    const ScreenArea area = WorkArea();
    const FrameExtents frame = WindowFrame(window);
    return {static_cast<unsigned>(std::max(1, area.width - frame.left - frame.right)),
            static_cast<unsigned>(std::max(1, area.height - frame.top - frame.bottom))};
}

void CentreInWorkArea(sf::Window& window, sf::Vector2u size)
{
    Display* display = Connection();
    if (!display)
        return;
    const ScreenArea area = DesktopWorkArea(display);
    const Window handle = window.getSystemHandle();
    const FrameExtents frame = Frame(display, handle);
    // The window manager places the frame's top left corner where the window is asked to go.
    const int x = CentredStart(area.x, area.width, static_cast<int>(size.x) + frame.left + frame.right);
    const int y = CentredStart(area.y, area.height, static_cast<int>(size.y) + frame.top + frame.bottom);
    // The position hint says the same, for a window manager that reads it when the window is shown again.
    XSizeHints hints{};
    long given = 0;
    XGetWMNormalHints(display, handle, &hints, &given);
    hints.flags |= USPosition;
    hints.x = x;
    hints.y = y;
    XSetWMNormalHints(display, handle, &hints);
    XMoveWindow(display, handle, x, y);
    XSync(display, False);
}

void SetWindowTitle(sf::Window& window, const std::string& latin1Title)
{
    Display* display = Connection();
    if (!display)
        return;
    const std::string latin1 = latin1Title.substr(0, maxWindowTitleLength);
    const std::string utf8 = Latin1ToUtf8(latin1);
    const Window handle = window.getSystemHandle();
    SetTextProperty(display, handle, "WM_NAME", "STRING", latin1);
    SetTextProperty(display, handle, "WM_ICON_NAME", "STRING", latin1);
    SetTextProperty(display, handle, "_NET_WM_NAME", "UTF8_STRING", utf8);
    SetTextProperty(display, handle, "_NET_WM_ICON_NAME", "UTF8_STRING", utf8);
    // Done before whatever the graphics library's own connection asks next of the window.
    XSync(display, False);
}

void DressWindow(sf::Window& window, const std::string& latin1Title)
{
    Display* display = Connection();
    if (!display)
        return;
    const Window handle = window.getSystemHandle();
    char name[] = "orvane";
    char applicationClass[] = "Orvane";
    XClassHint classHint{name, applicationClass};
    XSetClassHint(display, handle, &classHint);
    const std::vector<long>& icon = IconProperty();
    if (!icon.empty())
        XChangeProperty(display, handle, AtomNamed(display, "_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
    SetWindowTitle(window, latin1Title);
}
