// The launcher showing a small game enlarged: every game pixel becomes a square of window pixels,
// full screen adds black bars, and the game reads and sets the mouse in its own pixels.
#include "e2e/HelloGame.h"
#include "e2e/ManagedDisplay.h"
#include "e2e/Process.h"
#include "e2e/ScreenWindows.h"
#include "e2e/WindowImage.h"
#include "runtime/WindowRequests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace
{
const std::string title = "Orvane scaled game";
constexpr unsigned background = 0x283C78; // the hello scene's colour

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
}

// The hello game at 200 x 150 with the ball inside, playing these events.
std::string SmallGame(const std::string& events)
{
    std::string description = WithWindowSize(HelloWithEvents("<Events>" + events + "</Events>", title), 200, 150);
    Replace(description, "x=\"304\" y=\"224\"", "x=\"84\" y=\"59\"");
    return description;
}

// "s" sets the mouse at (50, 60); "r" records the mouse position the game reads.
std::string MouseGame()
{
    return SmallGame(StandardEvent(Condition("KeyPressed", {"s"}), Action("SetMouseXY", {"50", "60"})) +
                     StandardEvent(Condition("KeyPressed", {"r"}),
                                   Action("EcrireFichierExp", {"mouse.xml", "Mouse/X", "VAL(SourisX[])"}) +
                                       Action("EcrireFichierExp", {"mouse.xml", "Mouse/Y", "VAL(SourisY[])"})));
}

// The launcher plays the game folder root/game with the user's data folder in root/data.
class DesktopScaledGame : public testing::Test
{
protected:
    DesktopScaledGame() { fs::create_directories(root / "elsewhere"); }

    // Plays the game with those options and waits for its window.
    void Start(const std::string& description, std::vector<std::string> options)
    {
        fs::remove_all(root / "game");
        WriteHelloFolder(root / "game", description);
        options.insert(options.begin(), ORVANE_LAUNCHER_BIN);
        options.push_back(root / "game");
        launcher.emplace(options, root / "elsewhere", "/dev/null", environment);
        window = ShownWindow(title);
        ASSERT_NE(window, "");
    }

    void Stop()
    {
        AskWindowToClose(std::stoul(window));
        EXPECT_TRUE(launcher->EndsWithin(5));
        launcher.reset();
    }

    // The frame shown once it is drawn and stays the same.
    WindowImage SteadyFrame()
    {
        WindowImage previous;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            WindowImage frame = CaptureWindow(window);
            // A game going full screen makes its window anew: the one found first may be gone.
            if (frame.pixels.empty())
                window = ShownWindow(title, 1);
            else if (frame.pixels == previous.pixels)
                return frame;
            previous = std::move(frame);
            usleep(100000);
        }
        return {};
    }

    // The frame at scale 1, to compare with.
    WindowImage GameFrame(const std::string& description)
    {
        Start(description, {});
        WindowImage frame = SteadyFrame();
        Stop();
        return frame;
    }

    std::string Home() const
    {
        const ProcessResult where =
            RunProcess({ORVANE_LAUNCHER_BIN, "--where", root / "game"}, root / "elsewhere", environment);
        return where.out.substr(0, where.out.find('\n'));
    }

    // Whether the mouse game, asked with "r", writes down that it reads the mouse at that game pixel.
    bool RecordsMouse(int gameX, int gameY)
    {
        const std::string saved = Home() + "/mouse.xml";
        Xdotool("keydown r");
        const std::string x = "<X value=\"" + std::to_string(gameX) + ".000000\" />";
        const std::string y = "<Y value=\"" + std::to_string(gameY) + ".000000\" />";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool seen = false;
        while (!seen && std::chrono::steady_clock::now() < deadline)
        {
            const std::string mouse = ReadFile(saved);
            seen = mouse.find(x) != std::string::npos && mouse.find(y) != std::string::npos;
            usleep(20000);
        }
        Xdotool("keyup r");
        return seen;
    }

    // The steady frame once the window has that size.
    WindowImage SteadyFrameSized(int width, int height)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        WindowImage frame;
        do
            frame = SteadyFrame();
        while ((frame.width != width || frame.height != height) && std::chrono::steady_clock::now() < deadline);
        return frame;
    }

    TempDirectory root;
    const std::vector<std::string> environment{"XDG_DATA_HOME=" + root / "data"};
    std::optional<BackgroundProcess> launcher;
    std::string window;
};

// How many pixels of the window's picture differ from the game's frame enlarged by `factor`,
// placed at (left, top); every pixel outside the picture must be black.
int DifferingPixels(const WindowImage& shown, const WindowImage& game, int factor, int left, int top)
{
    int differing = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
        {
            const int gameX = (x - left) / factor, gameY = (y - top) / factor;
            const bool inPicture = x >= left && y >= top && gameX < game.width && gameY < game.height;
            differing += shown.At(x, y) != (inPicture ? game.At(gameX, gameY) : 0u);
        }
    return differing;
}

TEST_F(DesktopScaledGame, WholeFactorShowsEveryGamePixelAsASquare)
{
    const WindowImage game = GameFrame(SmallGame(""));
    ASSERT_EQ(game.width, 200);
    ASSERT_EQ(game.height, 150);
    ASSERT_EQ(game.At(0, 0), background);

    ASSERT_NO_FATAL_FAILURE(Start(SmallGame(""), {"--scale", "3"}));
    const WindowImage shown = SteadyFrame();
    ASSERT_EQ(shown.width, 600);
    ASSERT_EQ(shown.height, 450);
    EXPECT_EQ(DifferingPixels(shown, game, 3, 0, 0), 0);
    Stop();
}

// On the 1280 x 1024 test screen a 200 x 150 game shows at most 6 times larger, centred.
TEST_F(DesktopScaledGame, FullScreenShowsTheLargestWholeFactorBetweenBlackBars)
{
    const std::string goFullScreen = StandardEvent(Condition("DepartScene", {}), Action("SetFullScreen", {"yes"}));
    const WindowImage game = GameFrame(SmallGame(""));
    ASSERT_EQ(game.width, 200);
    struct Case
    {
        std::vector<std::string> options;
        std::string events;
    };
    for (const Case& c : {Case{{"--fullscreen"}, ""}, Case{{"--scale", "2"}, goFullScreen}})
    {
        ASSERT_NO_FATAL_FAILURE(Start(SmallGame(c.events), c.options));
        const WindowImage shown = SteadyFrame();
        ASSERT_EQ(shown.width, 1280) << c.options[0];
        ASSERT_EQ(shown.height, 1024);
        EXPECT_EQ(DifferingPixels(shown, game, 6, 40, 62), 0) << c.options[0];
        Stop();
    }
}

TEST_F(DesktopScaledGame, MouseReadAndSetInGamePixels)
{
    ASSERT_NO_FATAL_FAILURE(Start(MouseGame(), {"--scale", "3"}));
    const std::string saved = Home() + "/mouse.xml";
    const auto recorded = [this](int gameX, int gameY) { return RecordsMouse(gameX, gameY); };
    Xdotool("windowfocus --sync " + window);

    // Window pixel (370, 437) shows game pixel (123, 145).
    Xdotool("mousemove --window " + window + " --sync 370 437");
    EXPECT_TRUE(recorded(123, 145)) << ReadFile(saved);

    // Set at game pixel (50, 60): the pointer goes to window pixel (150, 180), and reads back.
    Xdotool("key s");
    EXPECT_TRUE(recorded(50, 60)) << ReadFile(saved);
    const std::string pointer = CommandOutput("xdotool getmouselocation --shell");
    const std::string place = CommandOutput("xdotool getwindowgeometry --shell " + window);
    const auto value = [](const std::string& text, const std::string& name)
    { return std::stoi(text.substr(text.find(name + "=") + name.size() + 1)); };
    EXPECT_EQ(value(pointer, "X") - value(place, "X"), 150) << pointer << place;
    EXPECT_EQ(value(pointer, "Y") - value(place, "Y"), 180) << pointer << place;
    Stop();
}

// On a desktop of its own, with a window manager, the player resizes, maximises and switches the
// window to full screen and back; the game stays whole, centred and under the mouse as it was.
class DesktopResizedGame : public DesktopScaledGame
{
protected:
    ManagedDisplay desktop{1280, 1024};
};

TEST_F(DesktopResizedGame, AResizedOrMaximisedWindowShowsTheGameWholeAndCentred)
{
    ASSERT_TRUE(desktop.Ready());
    const WindowImage game = GameFrame(MouseGame());
    ASSERT_EQ(game.width, 200);
    ASSERT_EQ(game.height, 150);
    ASSERT_NO_FATAL_FAILURE(Start(MouseGame(), {}));

    // Two whole factors fit in 500 x 400: the game shows at 400 x 300 from (50, 50).
    Xdotool("windowsize --sync " + window + " 500 400");
    WindowImage shown = SteadyFrameSized(500, 400);
    ASSERT_EQ(shown.width, 500);
    EXPECT_EQ(DifferingPixels(shown, game, 2, 50, 50), 0);
    Xdotool("windowactivate --sync " + window);
    Xdotool("mousemove --window " + window + " --sync 111 131");
    EXPECT_TRUE(RecordsMouse(30, 40));

    // Smaller than the game, it shows filtered, whole, between bars above and below.
    Xdotool("windowsize --sync " + window + " 100 100");
    shown = SteadyFrameSized(100, 100);
    ASSERT_EQ(shown.width, 100);
    EXPECT_EQ(shown.At(50, 5), 0u);
    EXPECT_EQ(shown.At(50, 94), 0u);
    EXPECT_EQ(shown.At(5, 20), background);

    // Maximised, as large as the whole factor that fits.
    AskToMaximise(std::stoul(window));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do
        shown = SteadyFrame();
    while (shown.width < 1000 && std::chrono::steady_clock::now() < deadline);
    ASSERT_GT(shown.width, 1000);
    const int factor = std::min(shown.width / 200, shown.height / 150);
    EXPECT_EQ(DifferingPixels(shown, game, factor, (shown.width - 200 * factor) / 2, (shown.height - 150 * factor) / 2),
              0)
        << shown.width << "x" << shown.height;
    Stop();
}

TEST_F(DesktopResizedGame, AltEnterF11AndTheMenuSwitchFullScreen)
{
    ASSERT_TRUE(desktop.Ready());
    const WindowImage game = GameFrame(MouseGame());
    ASSERT_NO_FATAL_FAILURE(Start(MouseGame(), {"--scale", "2"}));
    Xdotool("windowactivate --sync " + window);
    Xdotool("key alt+Return");
    WindowImage shown = SteadyFrameSized(1280, 1024);
    ASSERT_EQ(shown.width, 1280);
    EXPECT_EQ(DifferingPixels(shown, game, 6, 40, 62), 0);
    Xdotool("mousemove --window " + window + " --sync 223 305");
    EXPECT_TRUE(RecordsMouse(30, 40));

    Xdotool("key F11");
    shown = SteadyFrameSized(400, 300);
    ASSERT_EQ(shown.width, 400);
    EXPECT_EQ(DifferingPixels(shown, game, 2, 0, 0), 0);

    // The menu's second line, and the menu closed again.
    Xdotool("windowactivate --sync " + window);
    Xdotool("key --delay 100 F10 Down Return Escape");
    shown = SteadyFrameSized(1280, 1024);
    ASSERT_EQ(shown.width, 1280);
    EXPECT_EQ(DifferingPixels(shown, game, 6, 40, 62), 0);
    Stop();
}
} // namespace
