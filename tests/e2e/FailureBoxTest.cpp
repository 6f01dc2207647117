#include "dialogs/Buttons.h"
#include "dialogs/DialogLoop.h"
#include "dialogs/MessageBoxes.h"
#include "e2e/Process.h"
#include "e2e/ScreenWindows.h"
#include "player/TestFiles.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <string>

// A package that cannot be played, opened from the desktop (orvane --open): the reason shows in a
// message box as well as on standard error, and the exit code stays that of the failure.

namespace
{
class DesktopOpenFailure : public testing::Test
{
protected:
    DesktopOpenFailure() { WriteFile(broken, "no package here"); }

    // The launcher opening the broken package, its standard error kept in a file.
    std::vector<std::string> Launch() const
    {
        return {"/bin/sh", "-c", "exec \"$0\" --open \"$1\" 2>\"$2\"", ORVANE_LAUNCHER_BIN, broken, root / "err"};
    }

    TempDirectory root;
    const std::string broken = root / "broken.eov";
    const std::string reason = broken + ": not an Orvane package (no EXEOV0.1 identification)";
};
} // namespace

TEST_F(DesktopOpenFailure, MessageBoxSaysWhyAndGoesWhenAnswered)
{
    BackgroundProcess launcher(Launch(), root.Path(), "/dev/null", {"XDG_DATA_HOME=" + root / "data"});
    const std::string box = ShownWindow("Orvane");
    ASSERT_NE(box, "");

    // The same box made here with the reason: the one shown has its size, so it holds that text.
    ASSERT_TRUE(nw::OpenDisplay());
    nw::MsgBox expected("Orvane", "The game cannot be played.\n\n" + reason);
    const std::string geometry = CommandOutput("xwininfo -id " + box);
    EXPECT_NE(geometry.find("Width: " + std::to_string(expected.w()) + "\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Height: " + std::to_string(expected.h()) + "\n"), std::string::npos) << geometry;
    const int okX = expected.ok->x() + expected.ok->w() / 2, okY = expected.ok->y() + expected.ok->h() / 2;
    expected.hide();
    nw::SendPendingRequests();

    Xdotool("mousemove --window " + box + " " + std::to_string(okX) + " " + std::to_string(okY) + " click 1");
    ASSERT_TRUE(launcher.EndsWithin(10));
    EXPECT_EQ(launcher.Wait().exitCode, 1);
    EXPECT_FALSE(ShowsWindow("Orvane"));
    EXPECT_EQ(ReadFile(root / "err"), "orvane: " + reason + "\n");
}

TEST_F(DesktopOpenFailure, WithoutADisplayOnlyStandardErrorSaysWhy)
{
    const ProcessResult run = RunProcess(Launch(), root.Path(), {"XDG_DATA_HOME=" + root / "data", "DISPLAY="});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(ReadFile(root / "err"), "orvane: " + reason + "\n");
}
