// The launcher's player menu over a real game: while it is open the game's time and timers stand
// still and no key or click reaches the game, the recording holds none of the menu's keys, and a
// run played full screen with the overlay and the menu replays to its end.
#include "e2e/HelloGame.h"
#include "e2e/ManagedDisplay.h"
#include "e2e/Process.h"
#include "e2e/ScreenWindows.h"
#include "e2e/WindowImage.h"
#include "launcher/PlayerMenu.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace
{
const std::string title = "Orvane menu game";

// Follows its own time, rings a timer at 1.5 s, counts the frames with "a", the left button and
// Right down, and quits on "x" (or after a minute).
const std::string menuGame = HelloWithEvents(
    "<Events>" + StandardEvent(Condition("DepartScene", {}), Action("ResetTimer", {"clock"})) +
        StandardEvent("", Action("ModVarScene", {"frames", "1", "+"}) +
                              Action("ModVarScene", {"time", "VAL(TempsDebut[])", "="})) +
        StandardEvent(Condition("Timer", {"1.5", "clock"}), Action("ModVarScene", {"rang", "1", "="})) +
        StandardEvent(Condition("KeyPressed", {"a"}), Action("ModVarScene", {"typed", "1", "+"})) +
        StandardEvent(Condition("KeyPressed", {"Right"}), Action("ModVarScene", {"right", "1", "+"})) +
        StandardEvent(Condition("SourisBouton", {"Left"}), Action("ModVarScene", {"clicks", "1", "+"})) +
        StandardEvent(Condition("KeyPressed", {"x"}), Action("Quit", {})) +
        StandardEvent(Condition("VarScene", {"frames", "3600", ">"}), Action("Quit", {})) + "</Events>",
    title);

constexpr std::size_t mainMenuLines = 9;

// Whether the pixel is the menu's panel over the dimmed game.
bool IsPanel(unsigned pixel)
{
    const auto near = [](unsigned value, unsigned expected) { return value + 4 >= expected && value <= expected + 4; };
    return near(pixel >> 16, 0x18) && near((pixel >> 8) & 0xFF, 0x1C) && near(pixel & 0xFF, 0x28);
}

// A number the dump gives a scene variable; nothing when the game never made it.
std::optional<double> SceneVariable(const std::string& dump, const std::string& name)
{
    const std::size_t at = dump.find("\"" + name + "\": {");
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t value = dump.find("\"value\": ", at);
    return std::stod(dump.substr(value + 9));
}

class DesktopMenu : public testing::Test
{
protected:
    DesktopMenu()
    {
        std::filesystem::create_directories(root / "elsewhere");
        WriteHelloFolder(root / "game", menuGame);
    }

    void Start(std::vector<std::string> options)
    {
        options.insert(options.begin(), ORVANE_LAUNCHER_BIN);
        options.insert(options.end(), {"--record", root / "run.txt", "--dump", root / "end.json", root / "game"});
        launcher.emplace(options, root / "elsewhere", "/dev/null", environment);
        window = ShownWindow(title);
        ASSERT_NE(window, "");
        Xdotool("windowfocus --sync " + window);
    }

    // Waits until the window shows the menu's panel at its top left corner, or no longer does.
    bool MenuShown(bool shown)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            const WindowImage image = CaptureWindow(window);
            const sf::FloatRect panel = LayOutMenu(sf::Vector2u(image.width, image.height), mainMenuLines).panel;
            if (image.pixels.empty())
                window = ShownWindow(title, 1);
            else if (IsPanel(image.At(static_cast<int>(panel.left) + 3, static_cast<int>(panel.top) + 3)) == shown)
                return true;
            usleep(20000);
        }
        return false;
    }

    // Ends the game with its own key; the replay of the recording ends as the game did.
    void QuitAndReplay()
    {
        Xdotool("key x");
        ASSERT_TRUE(launcher->EndsWithin(20));
        const ProcessResult replay =
            RunProcess({ORVANE_RUN_BIN, root / "game", "--input", root / "run.txt", "--dump", root / "replay.json"},
                       root / "elsewhere");
        EXPECT_EQ(replay.exitCode, 0) << replay.err;
        EXPECT_EQ(ReadFile(root / "replay.json"), ReadFile(root / "end.json")) << ReadFile(root / "run.txt");
    }

    TempDirectory root;
    const std::vector<std::string> environment{"XDG_DATA_HOME=" + root / "data"};
    std::optional<BackgroundProcess> launcher;
    std::string window;
};
} // namespace

TEST_F(DesktopMenu, WhileTheMenuIsOpenTheGameNeitherRunsNorHears)
{
    const auto started = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(Start({}));
    usleep(300000);
    Xdotool("keydown Right");
    usleep(200000);
    Xdotool("key F10");
    ASSERT_TRUE(MenuShown(true));
    const auto opened = std::chrono::steady_clock::now();
    // Keys the game reads, a click outside the menu's lines, Right let go: none of it reaches the game.
    Xdotool("keyup Right");
    Xdotool("key --delay 80 a a a");
    Xdotool("mousemove --window " + window + " --sync 5 5 click 1");
    while (std::chrono::steady_clock::now() - opened < std::chrono::seconds(2))
        usleep(20000);
    Xdotool("key Escape");
    ASSERT_TRUE(MenuShown(false));
    usleep(300000);
    ASSERT_NO_FATAL_FAILURE(QuitAndReplay());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::string end = ReadFile(root / "end.json");
    const std::optional<double> time = SceneVariable(end, "time");
    ASSERT_TRUE(time) << end;
    EXPECT_LT(*time, wall - 1.8) << end;
    EXPECT_LT(*time, 1.5) << end;
    EXPECT_FALSE(SceneVariable(end, "rang")) << "the timer ran while the menu was open: " << end;
    EXPECT_FALSE(SceneVariable(end, "typed")) << end;
    EXPECT_FALSE(SceneVariable(end, "clicks")) << end;
    // Right, held when the menu opened, was let go for the game then: it counts only the frames
    // before, about a fifth of a second of them.
    const std::optional<double> right = SceneVariable(end, "right");
    ASSERT_TRUE(right) << end;
    EXPECT_LT(*right, *SceneVariable(end, "frames") / 2) << end;
    const std::string run = ReadFile(root / "run.txt");
    for (const char* key : {" a\n", "F10", "Escape"})
        EXPECT_EQ(run.find(key), std::string::npos) << key << " in\n" << run;
}

// The run that went wrong, played full screen with the overlay: the recording, paused by the
// debug keys and the menu, replays to the state it ended in.
TEST_F(DesktopMenu, AFullScreenDebugRecordingThroughTheMenuReplaysToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--fullscreen", "--debug"}));
    const WindowImage shown = CaptureWindow(window);
    EXPECT_EQ(shown.width, 1280);
    Xdotool("key --delay 100 F1 a Right");
    Xdotool("key F10");
    ASSERT_TRUE(MenuShown(true));
    Xdotool("key --delay 100 a Down Down Escape");
    ASSERT_TRUE(MenuShown(false));
    Xdotool("key --delay 100 F2 a F3 F2 Right a");
    ASSERT_NO_FATAL_FAILURE(QuitAndReplay());
    const std::string end = ReadFile(root / "end.json");
    EXPECT_TRUE(SceneVariable(end, "typed")) << end;
    EXPECT_TRUE(SceneVariable(end, "right")) << end;
}

// F12 while playing, and the menu's line: each saves the game's picture in the home's screenshots
// folder, at the game's size, and the window says which file.
TEST_F(DesktopMenu, ScreenshotsGoToTheGamesHomeAndTheWindowNamesThem)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--scale", "2"}));
    const ProcessResult where =
        RunProcess({ORVANE_LAUNCHER_BIN, "--where", root / "game"}, root / "elsewhere", environment);
    const std::string shots = where.out.substr(0, where.out.find('\n')) + "/screenshots";
    const auto count = [&]
    {
        std::error_code none;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(shots, none))
            names.push_back(entry.path().string());
        return names;
    };
    const auto waitFor = [&](std::size_t files)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (count().size() < files && std::chrono::steady_clock::now() < deadline)
            usleep(20000);
        return count();
    };
    Xdotool("key F12");
    ASSERT_EQ(waitFor(1).size(), 1u);
    // The notice lies along the bottom of the window, over the game.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool noticed = false;
    while (!noticed && std::chrono::steady_clock::now() < deadline)
    {
        const WindowImage image = CaptureWindow(window);
        noticed = !image.pixels.empty() && IsPanel(image.At(3, image.height - 3));
        usleep(20000);
    }
    EXPECT_TRUE(noticed);

    Xdotool("key F10");
    ASSERT_TRUE(MenuShown(true));
    Xdotool("key --delay 60 Down Down Down Down Down Down Return");
    const std::vector<std::string> files = waitFor(2);
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& file : files)
    {
        // A PNG of the game's 640 x 480, whatever the window shows.
        const std::string bytes = ReadFile(file);
        ASSERT_GE(bytes.size(), 24u);
        EXPECT_EQ(bytes.substr(1, 3), "PNG") << file;
        const auto number = [&](std::size_t at)
        {
            return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
        };
        EXPECT_EQ(number(16), 640u) << file;
        EXPECT_EQ(number(20), 480u) << file;
    }
    Xdotool("key Escape");
    ASSERT_TRUE(MenuShown(false));
    ASSERT_NO_FATAL_FAILURE(QuitAndReplay());
}

// On a desktop with a window manager, a game whose window goes to the background stands still
// (its time and timers) until the player brings it back, and says so along the bottom of the window.
class DesktopMenuInTheBackground : public DesktopMenu
{
protected:
    // Whether the window shows the pause's line along its bottom, waiting until it does (or not).
    bool SaysPaused(bool said)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            const WindowImage image = CaptureWindow(window);
            if (!image.pixels.empty() && IsPanel(image.At(3, image.height - 3)) == said)
                return true;
            usleep(20000);
        }
        return false;
    }

    ManagedDisplay desktop{1280, 1024};
};

TEST_F(DesktopMenuInTheBackground, AWindowInTheBackgroundPausesTheGameUntilItComesBack)
{
    ASSERT_TRUE(desktop.Ready());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Xdotool("windowactivate --sync " + window);
    usleep(300000);
    BackgroundProcess other({"/usr/bin/xev"}, root / "elsewhere");
    const std::string otherWindow = ShownWindow("Event Tester");
    ASSERT_NE(otherWindow, "");
    Xdotool("windowactivate --sync " + otherWindow);
    ASSERT_TRUE(SaysPaused(true));
    const auto paused = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - paused < std::chrono::milliseconds(1500))
        usleep(20000);
    Xdotool("windowactivate --sync " + window);
    ASSERT_TRUE(SaysPaused(false));
    usleep(300000);
    ASSERT_NO_FATAL_FAILURE(QuitAndReplay());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::optional<double> time = SceneVariable(ReadFile(root / "end.json"), "time");
    ASSERT_TRUE(time);
    EXPECT_LT(*time, wall - 1.3);
}
