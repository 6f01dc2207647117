#include "player/XErrors.h"
#include "diagnostics/Latin1.h"
#include "player/GameWindow.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Without the handler, Xlib's default one ends this very process.
TEST(XErrors, RefusedRequestIsLoggedAndTheProgramGoesOn)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const XErrorHandler previous = XSetErrorHandler(nullptr);
    LogXErrorsInsteadOfExiting();

    CaptureStdout();
    XMapWindow(display, 0x7FFFFFFF); // no such window
    XSync(display, False);
    EXPECT_EQ(GetCapturedStdout(), "Erreur X : BadWindow (invalid Window parameter) (requête 8)\n"_latin1);

    XSetErrorHandler(previous);
    XCloseDisplay(display);
}

TEST(WindowTitle, Latin1BytesBecomeTheirCharactersAndLongTitlesAreCut)
{
    using CodePoints = std::basic_string<sf::Uint32>;
    EXPECT_EQ(WindowTitle("pièces"_latin1).toUtf32(), (CodePoints{'p', 'i', 0xE8, 'c', 'e', 's'}));

    const std::string huge(17'000'000, 'x');
    EXPECT_EQ(WindowTitle(huge).toUtf32(), CodePoints(maxWindowTitleLength, 'x'));
}
