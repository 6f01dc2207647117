// orvane --watch: a saved change to a game folder reloads the game in its window, a change the
// checker refuses leaves the game playing; orvane --debug keeps its keys from the game.
#include "e2e/HelloGame.h"
#include "e2e/Process.h"
#include "e2e/ScreenWindows.h"
#include "e2e/WindowImage.h"
#include "package/Packager.h"
#include "player/TestFiles.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// The launcher in the background, the user's data folder in root/data, its error output in
// root/err.
class WatchRun : public testing::Test
{
protected:
    std::unique_ptr<BackgroundProcess> Launch(const std::string& option, const std::string& game)
    {
        const std::string command = "XDG_DATA_HOME='" + root / "data" + "' exec '" ORVANE_LAUNCHER_BIN "' " + option +
                                    " '" + game + "' 2>'" + root / "err" + "'";
        return std::make_unique<BackgroundProcess>(std::vector<std::string>{"/bin/sh", "-c", command},
                                                   root.Path().string(), root / "out");
    }

    // Whether the launcher's error output comes to hold `text` within `seconds`.
    bool ErrorsSayWithin(const std::string& text, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (ReadFile(root / "err").find(text) == std::string::npos)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            usleep(20000);
        }
        return true;
    }

    TempDirectory root;
};

// Watched runs that type on the display's keyboard: they run alone.
class DesktopWatchRun : public WatchRun
{
};
} // namespace

TEST_F(WatchRun, ASavedChangeReloadsTheGameInItsWindowAndErrorsKeepItPlaying)
{
    const std::string folder = root / "game";
    WriteHelloFolder(folder, HelloWithEvents("<Events />", "Watch one"));
    const auto launcher = Launch("--watch", folder);
    const std::string window = ShownWindow("Watch one");
    ASSERT_FALSE(window.empty()) << ReadFile(root / "err");

    // Half of the new description, as a slow editor leaves it for a while.
    const std::string changed = HelloWithEvents("<Events />", "Watch two");
    WriteFile(folder + "/game.xml", changed.substr(0, changed.size() / 2));
    ASSERT_TRUE(ErrorsSayWithin("not reloaded", 10)) << ReadFile(root / "err");
    EXPECT_NE(ReadFile(root / "err").find("game.xml:"), std::string::npos) << ReadFile(root / "err");
    EXPECT_TRUE(ShowsWindow("Watch one"));

    WriteFile(folder + "/game.xml", changed);
    EXPECT_EQ(ShownWindow("Watch two", 10), window);
    EXPECT_FALSE(ShowsWindow("Watch one"));
    EXPECT_TRUE(ErrorsSayWithin("reloaded", 1));
    EXPECT_FALSE(launcher->EndsWithin(0));
}

// Reloaded twice as large, from the scene named, and recorded: each reload starts the recording
// again, so that it replays the game as it is at the end.
TEST_F(WatchRun, AReloadStartsTheRecordingAgainAtTheSceneNamed)
{
    const std::string folder = root / "game";
    const auto counting = [](const std::string& version, const std::string& quitAt)
    {
        return "<Events>" +
               StandardEvent("", InstructionXml("Action", "ModVarScene", {"frames", "1", "+"}) +
                                     InstructionXml("Action", "ModVarScene", {"version", version, "="}) +
                                     InstructionXml("Action", "ModVarScene", {"random", "VAL(random[1000])", "="})) +
               StandardEvent(InstructionXml("Condition", "VarScene", {"frames", quitAt, "="}),
                             InstructionXml("Action", "Quit", {})) +
               "</Events>";
    };
    const auto game = [&](const std::string& second)
    {
        const std::string quits = StandardEvent("", InstructionXml("Action", "Quit", {}));
        return WithWindowSize(
            WithScene(HelloWithEvents("<Events>" + quits + "</Events>", "Watch record"), "Second", second), 200, 150);
    };
    WriteHelloFolder(folder, game(counting("1", "100000")));
    const auto launcher = Launch("--watch --scale 2 --scene Second --record '" + root / "run.txt" + "' --dump '" +
                                     root / "end.json" + "'",
                                 folder);
    const std::string window = ShownWindow("Watch record");
    ASSERT_FALSE(window.empty()) << ReadFile(root / "err");
    const std::string geometry = CommandOutput("xdotool getwindowgeometry --shell " + window);
    EXPECT_NE(geometry.find("WIDTH=400\nHEIGHT=300"), std::string::npos) << geometry;

    WriteFile(folder + "/game.xml", game(counting("2", "5")));
    ASSERT_TRUE(launcher->EndsWithin(20)) << ReadFile(root / "err");
    EXPECT_EQ(launcher->Wait().exitCode, 0) << ReadFile(root / "err");

    const std::string script = ReadFile(root / "run.txt"), end = ReadFile(root / "end.json");
    EXPECT_NE(script.find("\nscene Second\n0 "), std::string::npos) << script;
    EXPECT_NE(end.find("\"frames\": 5,"), std::string::npos) << end;
    const ProcessResult replay = RunProcess(
        {ORVANE_RUN_BIN, folder, "--input", root / "run.txt", "--dump", root / "replay.json"}, root.Path().string());
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(ReadFile(root / "replay.json"), end) << script;
}

// The ball of the hello game, moved to x = 100 two seconds after its scene starts, once in the run
// (a file in the home says it moved): an image saved anew reloads the game and the ball stays where
// it went, in its new colour; a change of the scene starts it again, the ball back where the scene
// places it for good. Either state lasts, so a loaded machine has all the time it needs to show it.
TEST_F(WatchRun, AMediaChangeKeepsTheScenesStateAndASceneChangeStartsItAgain)
{
    const std::string folder = root / "game";
    const std::string moves =
        "<Events>" +
        StandardEvent(InstructionXml("Condition", "DepartScene", {}), InstructionXml("Action", "ResetTimer", {"t"})) +
        StandardEvent(InstructionXml("Condition", "Timer", {"2", "t"}) +
                          InstructionXml("Condition", "FileExists", {"moved.xml"}, true),
                      InstructionXml("Action", "MettreX", {"Ball", "100", "="}) +
                          InstructionXml("Action", "EcrireFichierExp", {"moved.xml", "a", "1"})) +
        "</Events>";
    const std::string description = HelloWithEvents(moves, "Watch keep");
    WriteHelloFolder(folder, description);
    const auto writeBall = [&](sf::Color colour)
    {
        sf::Image ball;
        ball.create(32, 32, colour);
        ASSERT_TRUE(ball.saveToFile(root / "ball.png"));
        fs::rename(root / "ball.png", folder + "/ball.png");
    };
    writeBall(sf::Color::Red);
    const auto launcher = Launch("--watch", folder);
    const std::string window = ShownWindow("Watch keep");
    ASSERT_FALSE(window.empty()) << ReadFile(root / "err");
    // Where the scene places the ball, where it goes, and whether one frame shows those colours
    // there within that time; the colours last seen are kept for the message.
    const int placedX = 320, movedX = 116, y = 240;
    std::string seen;
    const auto shows = [&](unsigned placed, unsigned moved, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (true)
        {
            const WindowImage image = CaptureWindow(window);
            if (!image.pixels.empty())
            {
                seen = std::to_string(image.At(placedX, y)) + " where placed, " + std::to_string(image.At(movedX, y)) +
                       " where moved";
                if (image.At(placedX, y) == placed && image.At(movedX, y) == moved)
                    return true;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            usleep(20000);
        }
    };
    const unsigned background = 0x283C78, red = 0xFF0000, green = 0x00FF00;
    ASSERT_TRUE(shows(background, red, 10)) << seen;

    writeBall(sf::Color::Green);
    ASSERT_TRUE(ErrorsSayWithin("reloaded: the scene \"Hello\" keeps its instances, variables and timers", 10))
        << ReadFile(root / "err");
    // Started again, the ball would stay where the scene places it.
    EXPECT_TRUE(shows(background, green, 10)) << seen;

    std::string changed = description;
    changed.replace(changed.find("r=\"40\""), 6, "r=\"90\"");
    WriteFile(folder + "/game.xml", changed);
    ASSERT_TRUE(ErrorsSayWithin("reloaded: the scene \"Hello\" starts from its beginning", 10))
        << ReadFile(root / "err");
    EXPECT_TRUE(shows(green, 0x5A3C78, 10)) << seen;
    EXPECT_FALSE(launcher->EndsWithin(0));
}

TEST_F(WatchRun, WatchNeedsAGameFolder)
{
    WriteHelloFolder(root / "game", HelloWithEvents("<Events />"));
    std::filesystem::create_directory(root / "packed");
    std::string error;
    ASSERT_TRUE(PackGame(root / "game", root / "packed/gam.eov", error)) << error;
    const ProcessResult result = RunProcess({ORVANE_LAUNCHER_BIN, "--watch", root / "packed"}, root.Path().string(),
                                            {"XDG_DATA_HOME=" + root / "data"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("is not a game folder"), std::string::npos) << result.err;
}

// The game records each function key it sees, and quits on "q" once it has recorded it.
TEST_F(DesktopWatchRun, DebugKeysNeverReachTheGameAndItPlaysOnAfterThePause)
{
    const auto record = [](const std::string& key)
    {
        return StandardEvent(InstructionXml("Condition", "KeyPressed", {key}),
                             InstructionXml("Action", "EcrireFichierExp", {"keys.xml", "Keys/" + key, "1"}) +
                                 (key == "q" ? InstructionXml("Action", "Quit", {}) : ""));
    };
    const std::string guard =
        StandardEvent(InstructionXml("Condition", "DepartScene", {}), InstructionXml("Action", "ResetTimer", {"t"})) +
        StandardEvent(InstructionXml("Condition", "Timer", {"20", "t"}), InstructionXml("Action", "Quit", {}));
    WriteHelloFolder(root / "game", HelloWithEvents("<Events>" + guard + record("F1") + record("F2") + record("F3") +
                                                        record("F4") + record("q") + "</Events>",
                                                    "Debug keys"));
    const auto launcher = Launch("--debug", root / "game");
    const std::string window = ShownWindow("Debug keys");
    ASSERT_FALSE(window.empty()) << ReadFile(root / "err");
    Xdotool("windowfocus --sync " + window);
    // Shown, paused, one step, resumed; then keys the game reads.
    Xdotool("key --delay 50 F1 F2 F3 F2 F4 q");
    ASSERT_TRUE(launcher->EndsWithin(10));

    std::string keys;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / "data"))
        if (file.path().filename() == "keys.xml")
            keys = ReadFile(file.path().string());
    EXPECT_NE(keys.find("F4"), std::string::npos) << keys;
    EXPECT_NE(keys.find("<q"), std::string::npos) << keys;
    for (const char* key : {"F1", "F2", "F3"})
        EXPECT_EQ(keys.find(key), std::string::npos) << key << " reached the game: " << keys;
}
