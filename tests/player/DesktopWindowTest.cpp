/*
 * Checks the titles, the class and the icon that DressWindow and SetWindowTitle give a window, as
 * the X server holds them. The fixture opens a display connection of its own beside the SFML
 * window, and Read fetches a property by name through it, the way another client would. Each test
 * first makes sure that this connection was opened.
 */
#include "player/DesktopWindow.h"
#include "diagnostics/Latin1.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace
{
// A property of the window as another client reads it: its type's name and its bytes (format 8)
// or values (format 32).
struct Property
{
    std::string type;
    std::string bytes;
    std::vector<long> values;
};

// A property that is not set comes back with type None and format 0, so the result is simply empty
// and the comparison in the test fails.
Property ReadProperty(Display* display, Window window, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    Property property;
    // The length is counted in units of four bytes, so up to 4 MiB are read in one call. Any type
    // is accepted, because the type is itself something the tests check.
    XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, AnyPropertyType, &type,
                       &format, &count, &left, &data);
    if (type != None)
    {
        char* typeName = XGetAtomName(display, type);
        property.type = typeName;
        XFree(typeName);
    }
    // The count is in items of the format, not in bytes. Xlib stores format 32 items as longs,
    // which take eight bytes each on 64-bit Linux, hence the cast to long.
    if (format == 8)
        property.bytes.assign(reinterpret_cast<const char*>(data), count);
    else if (format == 32)
        property.values.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + count);
    if (data)
        XFree(data);
    return property;
}

class DressedWindow : public testing::Test
{
protected:
    DressedWindow() : display(XOpenDisplay(nullptr)) { window.create(sf::VideoMode(64, 48), ""); }
    ~DressedWindow() override
    {
        window.close();
        if (display)
            XCloseDisplay(display);
    }

    Property Read(const char* name) { return ReadProperty(display, window.getSystemHandle(), name); }

    Display* display;
    sf::RenderWindow window;
};
} // namespace

TEST_F(DressedWindow, TitleIsLatin1AsThePlainTitleAndUtf8AsTheDesktopsNameBothWhole)
{
    ASSERT_NE(display, nullptr);
    DressWindow(window, "Forêt des pièces"_latin1);
    const Property plain = Read("WM_NAME");
    EXPECT_EQ(plain.type, "STRING");
    EXPECT_EQ(plain.bytes, "Forêt des pièces"_latin1);
    EXPECT_EQ(Read("WM_ICON_NAME").bytes, "Forêt des pièces"_latin1);
    const Property desktop = Read("_NET_WM_NAME");
    EXPECT_EQ(desktop.type, "UTF8_STRING");
    EXPECT_EQ(desktop.bytes, "Forêt des pièces");

    // An "x" is one byte in Latin-1 and in UTF-8 alike, so both titles are cut to the same text.
    SetWindowTitle(window, std::string(100000, 'x'));
    EXPECT_EQ(Read("WM_NAME").bytes, std::string(maxWindowTitleLength, 'x'));
    EXPECT_EQ(Read("_NET_WM_NAME").bytes, std::string(maxWindowTitleLength, 'x'));
}

TEST_F(DressedWindow, ApplicationClassAndIconAreThePlayers)
{
    ASSERT_NE(display, nullptr);
    DressWindow(window, "Jeu");
    // Name and class, each ending in a zero byte.
    EXPECT_EQ(Read("WM_CLASS").bytes, std::string("orvane\0Orvane\0", 14));
    // The width, the height, then the pixels row by row: 2 + 64 * 64 = 4098 values for this icon.
    // The size is checked before the first two are used.
    const std::vector<long> icon = Read("_NET_WM_ICON").values;
    ASSERT_GE(icon.size(), 2u);
    const long width = icon[0], height = icon[1];
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    ASSERT_EQ(icon.size(), static_cast<std::size_t>(2 + width * height));
    // Xlib hands 32-bit values over as longs, sign-extended.
    const auto pixel = [&](long x, long y) { return static_cast<unsigned long>(icon[2 + y * width + x]) & 0xFFFFFFFF; };
    // A rounded tile: its corners clear, its middle opaque.
    EXPECT_EQ(pixel(0, 0) >> 24, 0u);
    // The top eight of the 32 bits are the alpha, so 0xFF is fully opaque.
    EXPECT_EQ(pixel(width / 2, height / 4) >> 24, 0xFFu);
}
