// The debug overlay as the author sees it in the real launcher's window: the instances under the
// mouse with their variables, and panels that fold and move out of the game's way.
#include "e2e/HelloGame.h"
#include "e2e/Process.h"
#include "e2e/ScreenWindows.h"
#include "e2e/WindowImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace
{
// The hello game's ball, given two variables every frame; its background.
constexpr unsigned background = 0x283C78;

bool Dark(unsigned pixel)
{
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 150;
}

// The launcher playing the game with the overlay, typed at and clicked on: alone on the display.
class DesktopOverlay : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string variables =
            "<Events>" +
            StandardEvent("", InstructionXml("Action", "ModVarObjet", {"Ball", "vy", "12.5", "="}) +
                                  InstructionXml("Action", "ModVarObjet", {"Ball", "ground", "1", "="})) +
            "</Events>";
        WriteHelloFolder(root / "game", HelloWithEvents(variables, "Overlay"));
        launcher.emplace(std::vector<std::string>{ORVANE_LAUNCHER_BIN, "--debug", root / "game"}, root.Path().string(),
                         "/dev/null", std::vector<std::string>{"XDG_DATA_HOME=" + root / "data"});
        window = ShownWindow("Overlay");
        ASSERT_FALSE(window.empty());
        Xdotool("windowfocus --sync " + window);
    }

    // Whether the window comes to show what `holds` looks for within a few seconds.
    bool Shows(const std::function<bool(const WindowImage&)>& holds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do
        {
            const WindowImage image = CaptureWindow(window);
            if (!image.pixels.empty() && holds(image))
                return true;
            usleep(30000);
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    void MoveMouse(int x, int y)
    {
        Xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    }

    TempDirectory root;
    std::optional<BackgroundProcess> launcher;
    std::string window;
};

// How many rows of dark panel run down from `top` at the panel's left edge.
int DarkRows(const WindowImage& image, int x, int top)
{
    int rows = 0;
    while (top + rows < image.height && Dark(image.At(x, top + rows)))
        ++rows;
    return rows;
}
} // namespace

TEST_F(DesktopOverlay, ShowsTheInstancesUnderTheMouseAndItsPanelsFoldAndMove)
{
    // Hidden at the start: the game shows as it is.
    ASSERT_TRUE(Shows([](const WindowImage& image) { return image.At(8, 8) == background; }));
    Xdotool("key F1");
    ASSERT_TRUE(Shows([](const WindowImage& image) { return Dark(image.At(8, 8)); }));

    // The instances panel holds the left column's lower half: one line with the mouse over nothing,
    // four more over the ball (its name and place, its animation, its two variables).
    const int left = 7, instancesTop = 245;
    MoveMouse(600, 470);
    int away = 0;
    ASSERT_TRUE(Shows([&](const WindowImage& image) { return (away = DarkRows(image, left, instancesTop)) > 0; }));
    MoveMouse(330, 240);
    int over = 0;
    EXPECT_TRUE(
        Shows([&](const WindowImage& image) { return (over = DarkRows(image, left, instancesTop)) > away + 40; }))
        << away << " rows away from the ball, " << over << " over it";

    // A click on the state panel's bar folds it to its bar: the game shows below it again.
    ASSERT_TRUE(Dark(CaptureWindow(window).At(left, 100)));
    MoveMouse(60, 12);
    Xdotool("click 1");
    EXPECT_TRUE(Shows([&](const WindowImage& image) { return image.At(left, 100) == background; }));

    // The messages panel, dragged by its bar, leaves the top right for the bottom.
    const int messagesLeft = 327;
    ASSERT_TRUE(Dark(CaptureWindow(window).At(messagesLeft, 20)));
    MoveMouse(400, 12);
    Xdotool("mousedown 1");
    MoveMouse(410, 200);
    MoveMouse(420, 400);
    Xdotool("mouseup 1");
    EXPECT_TRUE(Shows([&](const WindowImage& image)
                      { return image.At(messagesLeft, 20) == background && Dark(image.At(messagesLeft + 20, 405)); }));
}
