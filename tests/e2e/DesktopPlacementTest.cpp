#include "diagnostics/Latin1.h"
#include "e2e/DesktopSession.h"
#include "e2e/HelloGame.h"
#include "e2e/Process.h"
#include "package/Packager.h"
#include "player/TestFiles.h"
#include "runtime/ZeroPng.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <unistd.h>

// Where the player's windows go on a desktop with a window manager and a panel, on the screens
// players have: the whole frame, title bar included, inside the work area and centred in it.

namespace
{
struct Screen
{
    int width;
    int height;
};

bool Inside(const ScreenArea& frame, const ScreenArea& area)
{
    return frame.width > 0 && frame.x >= area.x && frame.y >= area.y && frame.x + frame.width <= area.x + area.width &&
           frame.y + frame.height <= area.y + area.height;
}

// Centred to the pixel: an odd space left over puts the extra pixel after the frame.
bool Centred(const ScreenArea& frame, const ScreenArea& area)
{
    const int left = frame.x - area.x, right = area.x + area.width - frame.x - frame.width;
    const int top = frame.y - area.y, bottom = area.y + area.height - frame.y - frame.height;
    return Inside(frame, area) && (right - left == 0 || right - left == 1) && (bottom - top == 0 || bottom - top == 1);
}

constexpr int panelHeight = 40;
const std::string gameTitle = "Hello Orvane";
const std::string loadingTitle = "Chargement en cours...";

class DesktopPlacement : public testing::TestWithParam<Screen>
{
protected:
    DesktopPlacement() : desktop(GetParam().width, GetParam().height, panelHeight) {}

    // The hello game, with images large enough that its loading window stays up for a while (a
    // second or more, whatever the build).
    std::string SlowLoadingGame()
    {
        const std::string folder = root / "source";
        std::string description = HelloWithEvents("<Events />", "Forêt enchantée"_latin1);
        // Four large images, each decoded in turn while the loading window shows.
        const std::string images = "<Images>";
        std::string more = images;
        for (const char* name : {"big1", "big2", "big3"})
            more += std::string("<Image nom=\"") + name + "\" fichier=\"" + name + ".png\" lissage=\"true\" />";
        description.replace(description.find(images), images.size(), more);
        WriteHelloFolder(folder, description);
        for (const char* name : {"ball", "big1", "big2", "big3"})
            WriteFile(folder + "/" + name + ".png", ZeroPng(5000, 5000));
        return folder;
    }

    // Polls the window's frame until it is centred in the work area, the window is gone or the time
    // runs out; the frame last seen.
    ScreenArea SettledFrame(const std::string& window)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        ScreenArea frame = desktop.Frame(window);
        while (frame.width > 0 && !Centred(frame, desktop.WorkArea()) && std::chrono::steady_clock::now() < deadline)
        {
            usleep(5000);
            frame = desktop.Frame(window);
        }
        return frame;
    }

    DesktopSession desktop;
    TempDirectory root;
};
} // namespace

// Looks like an application: the player's icon and class, and the whole title, in Latin-1 for the
// plain title and in UTF-8 for the desktop's. The window is found by its title as the graphics
// library sets it, just before the player dresses it: the properties are polled until they are all
// there, or the time runs out.
void ExpectDressed(const DesktopSession& desktop, const std::string& window, const std::string& title)
{
    const std::string plainTitle = "WM_NAME = \"" + title + "\"\n";
    const std::string desktopTitle = "_NET_WM_NAME(UTF8_STRING) = \"" + title + "\"\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string windowClass, icon, plain, utf8;
    do
    {
        windowClass = desktop.Property(window, "WM_CLASS");
        icon = desktop.Property(window, "_NET_WM_ICON");
        plain = desktop.Run("xprop -id " + window + " -notype WM_NAME");
        utf8 = desktop.Run("xprop -id " + window + " _NET_WM_NAME");
        if (plain == plainTitle && utf8 == desktopTitle && icon.find("Icon (64 x 64)") != std::string::npos &&
            windowClass.find("= \"orvane\", \"Orvane\"") != std::string::npos)
            return;
        usleep(10000);
    } while (std::chrono::steady_clock::now() < deadline);
    EXPECT_NE(windowClass.find("= \"orvane\", \"Orvane\""), std::string::npos) << windowClass;
    EXPECT_NE(icon.find("Icon (64 x 64)"), std::string::npos) << icon.substr(0, 200);
    EXPECT_EQ(plain, plainTitle);
    EXPECT_EQ(utf8, desktopTitle);
}

TEST_P(DesktopPlacement, BarePlayersLoadingAndGameWindowsAreCentredInTheWorkArea)
{
    ASSERT_TRUE(desktop.Ready());
    const ScreenArea area = desktop.WorkArea();
    EXPECT_EQ(area.height, GetParam().height - panelHeight);
    std::filesystem::create_directories(root / "game");
    std::string error;
    ASSERT_TRUE(PackGame(SlowLoadingGame(), root / "game/gam.eov", error)) << error;
    std::filesystem::create_symlink(ORVANE_PLAYER_BIN, root / "game/orvane-player");
    BackgroundProcess player({root / "game/orvane-player"}, root.Path(), "/dev/null", {desktop.DisplayVariable()});

    const std::string loading = desktop.ShownWindow(loadingTitle);
    ASSERT_NE(loading, "");
    const ScreenArea loadingFrame = SettledFrame(loading);
    EXPECT_TRUE(Centred(loadingFrame, area)) << loadingFrame << " in " << area;
    ExpectDressed(desktop, loading, loadingTitle);

    const std::string game = desktop.ShownWindow("For.*t enchant.*e");
    ASSERT_NE(game, "");
    const ScreenArea frame = SettledFrame(game);
    EXPECT_TRUE(Centred(frame, area)) << frame << " in " << area;
    // The title bar is part of the frame, above the game's 640 x 480 pixels.
    EXPECT_GT(frame.height, 480);
    ExpectDressed(desktop, game, "Forêt enchantée");
}

TEST_P(DesktopPlacement, FitMakesTheWholeFrameFitTheWorkArea)
{
    ASSERT_TRUE(desktop.Ready());
    const ScreenArea area = desktop.WorkArea();
    WriteHelloFolder(root / "hello", ReadFile(hello + "/game.xml"));
    BackgroundProcess launcher({ORVANE_LAUNCHER_BIN, "--fit", root / "hello"}, root.Path(), "/dev/null",
                               {desktop.DisplayVariable(), "XDG_DATA_HOME=" + root / "data"});

    const std::string game = desktop.ShownWindow(gameTitle);
    ASSERT_NE(game, "");
    const ScreenArea frame = SettledFrame(game);
    EXPECT_TRUE(Centred(frame, area)) << frame << " in " << area;
    // As large as fits: the frame spans the work area's width or height, short of the one pixel a
    // fractional size may lose.
    EXPECT_TRUE(frame.width >= area.width - 1 || frame.height >= area.height - 1) << frame << " in " << area;
}

TEST_P(DesktopPlacement, WindowLargerThanTheWorkAreaStartsAtItsTopLeftCorner)
{
    ASSERT_TRUE(desktop.Ready());
    const ScreenArea area = desktop.WorkArea();
    WriteHelloFolder(root / "hello", ReadFile(hello + "/game.xml"));
    BackgroundProcess launcher({ORVANE_LAUNCHER_BIN, "--scale", "3", root / "hello"}, root.Path(), "/dev/null",
                               {desktop.DisplayVariable(), "XDG_DATA_HOME=" + root / "data"});

    const std::string game = desktop.ShownWindow(gameTitle);
    ASSERT_NE(game, "");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    ScreenArea frame = desktop.Frame(game);
    while ((frame.x != area.x || frame.y != area.y) && std::chrono::steady_clock::now() < deadline)
    {
        usleep(5000);
        frame = desktop.Frame(game);
    }
    EXPECT_EQ(frame.x, area.x) << frame;
    EXPECT_EQ(frame.y, area.y) << frame;
    EXPECT_GE(frame.height, 3 * 480);
}

INSTANTIATE_TEST_SUITE_P(DesktopScreens, DesktopPlacement,
                         testing::Values(Screen{1366, 768}, Screen{1920, 1080}, Screen{1280, 1024}),
                         [](const testing::TestParamInfo<Screen>& screen)
                         { return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height); });
