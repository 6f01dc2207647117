// A run recorded by the launcher while a person plays (keys, the mouse, a dialog answered), then
// played back by orvane-run: the replay ends in the very state the recording ended in.
#include "e2e/HelloGame.h"
#include "e2e/Process.h"
#include "e2e/ScreenWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

namespace
{
const std::string gameTitle = "Orvane recorded game";
const std::string dialogTitle = "Orvane recorded question";

// Counts frames with Left down and with the left button down, follows the mouse, moves the ball by
// a force (so by each frame's duration), draws a random number, asks a question on "a", and quits
// on Escape (or after a minute).
const std::string recordedGame = HelloWithEvents(
    "<Events>" + StandardEvent(Condition("KeyPressed", {"Left"}), Action("ModVarScene", {"left", "1", "+"})) +
        StandardEvent(Condition("SourisBouton", {"Left"}), Action("ModVarScene", {"clicks", "1", "+"})) +
        StandardEvent("", Action("ModVarScene", {"frames", "1", "+"}) +
                              Action("ModVarScene", {"mouseX", "VAL(SourisX[])", "="}) +
                              Action("ModVarScene", {"time", "VAL(TempsFrame[])", "+"}) +
                              Action("AddForceXY", {"Ball", "7", "3", "0"})) +
        StandardEvent(Condition("DepartScene", {}), Action("ModVarScene", {"random", "VAL(random[1000000])", "="})) +
        StandardEvent(Condition("KeyPressed", {"a"}) + Condition("VarScene", {"asked", "0", "="}),
                      Action("ModVarScene", {"asked", "1", "="}) +
                          Action("ShowYesNoMsgBox", {"answer", "Encore ?", dialogTitle})) +
        StandardEvent(Condition("KeyPressed", {"Escape"}), Action("Quit", {})) +
        StandardEvent(Condition("VarScene", {"frames", "3600", ">"}), Action("Quit", {})) + "</Events>",
    gameTitle);

// A shown window's size, as the windowing system has it.
std::pair<int, int> WindowSize(const std::string& window)
{
    const std::string geometry = CommandOutput("xdotool getwindowgeometry --shell " + window);
    const auto value = [&](const std::string& name)
    {
        const std::size_t at = geometry.find(name + "=");
        return at == std::string::npos ? -1 : std::stoi(geometry.substr(at + name.size() + 1));
    };
    return {value("WIDTH"), value("HEIGHT")};
}

// The game launched with those options and recorded, then played back by orvane-run: the dump
// the replay ends with, beside the one the recording ended with.
class RecordedRun
{
public:
    explicit RecordedRun(const std::string& description) { WriteHelloFolder(root / "game", description); }

    std::unique_ptr<BackgroundProcess> Launch(std::vector<std::string> options)
    {
        options.insert(options.begin(), ORVANE_LAUNCHER_BIN);
        options.insert(options.end(), {"--record", root / "run.txt", "--dump", root / "end.json", root / "game"});
        return std::make_unique<BackgroundProcess>(options, root.Path().string());
    }

    std::string Script() const { return ReadFile(root / "run.txt"); }
    std::string End() const { return ReadFile(root / "end.json"); }
    std::string Replayed() const
    {
        const ProcessResult replay =
            RunProcess({ORVANE_RUN_BIN, root / "game", "--input", root / "run.txt", "--dump", root / "replay.json"},
                       root.Path().string());
        EXPECT_EQ(replay.exitCode, 0) << replay.err;
        return ReadFile(root / "replay.json");
    }

    TempDirectory root;
    const ScopedVariable data{"XDG_DATA_HOME", root / "data"};
};

void WaitGone(const std::string& title)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ShowsWindow(title) && std::chrono::steady_clock::now() < deadline)
        usleep(20000);
}
} // namespace

TEST(DesktopRecord, ARecordedRunReplaysToTheSameEnd)
{
    TempDirectory root;
    std::filesystem::create_directories(root / "elsewhere");
    WriteHelloFolder(root / "game", recordedGame);
    const ScopedVariable data("XDG_DATA_HOME", root / "data");
    BackgroundProcess launcher(
        {ORVANE_LAUNCHER_BIN, "--record", root / "run.txt", root / "game", "--dump", root / "end.json"},
        root / "elsewhere");
    const std::string window = ShownWindow(gameTitle);
    ASSERT_NE(window, "");
    Xdotool("mousemove --window " + window + " 40 30");
    Xdotool("windowfocus --sync " + window + " key --delay 60 Left Left a");
    const std::string dialog = ShownWindow(dialogTitle);
    ASSERT_NE(dialog, "");
    Xdotool("windowfocus --sync " + dialog + " key Tab space");
    WaitGone(dialogTitle);
    Xdotool("mousemove --window " + window + " 100 50 click 1");
    Xdotool("windowfocus --sync " + window + " key --delay 60 Left Escape");
    ASSERT_TRUE(launcher.EndsWithin(20));

    const ProcessResult replay =
        RunProcess({ORVANE_RUN_BIN, root / "game", "--input", root / "run.txt", "--dump", root / "replay.json"},
                   root / "elsewhere");
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    const std::string end = ReadFile(root / "end.json");
    EXPECT_NE(end.find("\"text\": \"no\""), std::string::npos) << end;
    EXPECT_NE(end.find("\"clicks\": {"), std::string::npos) << end;
    EXPECT_NE(end.find("\"left\": {"), std::string::npos) << end;
    EXPECT_EQ(ReadFile(root / "replay.json"), end) << ReadFile(root / "run.txt");
}

// Playing with the overlay, three times larger, recorded: the window has three times the game's
// size, the debug keys reach neither the game nor the recording (keys typed while paused reach
// both at the next frame), the mouse is recorded in game pixels, and the recording replays to
// the dump it ended with.
TEST(DesktopRecord, ADebugScaledRecordingReplaysWithoutTheDebugKeys)
{
    const auto sees = [](const std::string& key) {
        return StandardEvent(Condition("KeyPressed", {key}), Action("ModVarScene", {"saw" + key, "1", "="}));
    };
    const std::string events =
        StandardEvent(Condition("KeyPressed", {"Left"}), Action("ModVarScene", {"left", "1", "+"})) +
        StandardEvent("", Action("ModVarScene", {"frames", "1", "+"}) +
                              Action("ModVarScene", {"mouseX", "VAL(SourisX[])", "="}) +
                              Action("ModVarScene", {"random", "VAL(random[1000000])", "="})) +
        sees("F1") + sees("F2") + sees("F3") + StandardEvent(Condition("KeyPressed", {"Escape"}), Action("Quit", {})) +
        StandardEvent(Condition("VarScene", {"frames", "3600", ">"}), Action("Quit", {}));
    RecordedRun run(WithWindowSize(HelloWithEvents("<Events>" + events + "</Events>", gameTitle), 200, 150));
    const auto launcher = run.Launch({"--debug", "--scale", "3"});
    const std::string window = ShownWindow(gameTitle);
    ASSERT_NE(window, "");
    EXPECT_EQ(WindowSize(window), std::make_pair(600, 450));
    Xdotool("mousemove --window " + window + " --sync 90 60");
    Xdotool("windowfocus --sync " + window + " key --delay 80 F1 F2 Left F3 F2 Left Escape");
    ASSERT_TRUE(launcher->EndsWithin(20));
    EXPECT_EQ(launcher->Wait().exitCode, 0);

    const std::string script = run.Script(), end = run.End();
    for (const char* key : {"F1", "F2", "F3"})
    {
        EXPECT_EQ(script.find(key), std::string::npos) << key << " was recorded:\n" << script;
        EXPECT_EQ(end.find(std::string("saw") + key), std::string::npos) << key << " reached the game:\n" << end;
    }
    EXPECT_NE(script.find(" mouse-move 30 20\n"), std::string::npos) << script;
    EXPECT_NE(end.find("\"left\": {"), std::string::npos) << end;
    EXPECT_EQ(run.Replayed(), end) << script;
}

// Full screen, the game 6 times larger between black bars: the pointer placed on the screen is
// recorded as the game pixel shown there.
TEST(DesktopRecord, AFullScreenRecordingReplays)
{
    const std::string events = StandardEvent("", Action("ModVarScene", {"mouseX", "VAL(SourisX[])", "="}) +
                                                     Action("ModVarScene", {"frames", "1", "+"})) +
                               StandardEvent(Condition("VarScene", {"mouseX", "30", "="}), Action("Quit", {})) +
                               StandardEvent(Condition("VarScene", {"frames", "3600", ">"}), Action("Quit", {}));
    RecordedRun run(WithWindowSize(HelloWithEvents("<Events>" + events + "</Events>", gameTitle), 200, 150));
    const auto launcher = run.Launch({"--fullscreen"});
    const std::string window = ShownWindow(gameTitle);
    ASSERT_NE(window, "");
    EXPECT_EQ(WindowSize(window), std::make_pair(1280, 1024));
    // The game shows at (40, 62); game pixel (30, 20) is on screen at (40 + 6 * 30, 62 + 6 * 20).
    Xdotool("mousemove --sync 220 182");
    ASSERT_TRUE(launcher->EndsWithin(20));
    EXPECT_EQ(launcher->Wait().exitCode, 0);

    EXPECT_NE(run.Script().find(" mouse-move 30 20\n"), std::string::npos) << run.Script();
    EXPECT_EQ(run.Replayed(), run.End()) << run.Script();
}

// A run started at another scene than the first says so in its recording, and replays from there.
TEST(RecordRun, ARunStartedAtASceneReplaysFromIt)
{
    const std::string counts = StandardEvent("", Action("ModVarScene", {"frames", "1", "+"})) +
                               StandardEvent(Condition("VarScene", {"frames", "5", "="}), Action("Quit", {}));
    RecordedRun run(WithScene(
        HelloWithEvents("<Events>" + counts + "</Events>"), "Deuxi\xe8me",
        "<Events>" + StandardEvent(Condition("DepartScene", {}), Action("ModVarScene", {"second", "1", "="})) + counts +
            "</Events>"));
    const auto launcher = run.Launch({"--scene", "Deuxième"});
    ASSERT_TRUE(launcher->EndsWithin(20));
    EXPECT_EQ(launcher->Wait().exitCode, 0);

    EXPECT_NE(run.Script().find("\nscene Deuxième\n"), std::string::npos) << run.Script();
    EXPECT_NE(run.End().find("\"second\": {"), std::string::npos) << run.End();
    EXPECT_EQ(run.Replayed(), run.End());
}

namespace
{
// Counts the frames and quits at the one given, after `more`.
std::string QuitsAtFrame(int frame, const std::string& more)
{
    return "<Events>" + StandardEvent("", Action("ModVarScene", {"frames", "1", "+"})) + more +
           StandardEvent(Condition("VarScene", {"frames", std::to_string(frame), "="}), Action("Quit", {})) +
           "</Events>";
}
} // namespace

// A recording holds what the run started with: the saves in the game's home and the wall clock.
TEST(DesktopRecord, ARunReadingItsSavesAndTheClockReplays)
{
    const std::string reads =
        StandardEvent(Condition("DepartScene", {}),
                      Action("LireFichierExp", {"sauvegarde.xml", "Best", "best"}) +
                          Action("ModVarScene", {"clock", "VAL(time[hour]) * 3600 + VAL(time[min]) * 60", "="})) +
        StandardEvent("", Action("ModVarScene", {"seconds", "VAL(time[sec])", "="}));
    RecordedRun run(HelloWithEvents(QuitsAtFrame(90, reads), gameTitle));
    std::filesystem::create_directories(run.root / "data/orvane/Hello");
    WriteFile(run.root / "data/orvane/Hello/sauvegarde.xml", "<Best value=\"3\" />");
    const auto launcher = run.Launch({});
    ASSERT_TRUE(launcher->EndsWithin(30));
    EXPECT_EQ(launcher->Wait().exitCode, 0);

    EXPECT_NE(run.End().find("\"best\": {\n      \"text\": \"3\""), std::string::npos) << run.End();
    EXPECT_NE(run.Script().find("\nfile sauvegarde.xml <Best value=\"3\" />\n"), std::string::npos) << run.Script();
    EXPECT_EQ(run.Replayed(), run.End()) << run.Script();
}

// A text typed as the close box's word is that text in the replay too.
TEST(DesktopRecord, ATextAnsweredCloseReplaysAsThatText)
{
    const std::string asks =
        StandardEvent(Condition("DepartScene", {}), Action("ShowTextInput", {"typed", "Nom ?", dialogTitle}));
    RecordedRun run(HelloWithEvents(QuitsAtFrame(5, asks), gameTitle));
    const auto launcher = run.Launch({});
    const std::string dialog = ShownWindow(dialogTitle);
    ASSERT_NE(dialog, "");
    Xdotool("windowfocus --sync " + dialog + " type --delay 20 close");
    Xdotool("key Tab space");
    ASSERT_TRUE(launcher->EndsWithin(30));

    EXPECT_NE(run.End().find("\"text\": \"close\""), std::string::npos) << run.End();
    EXPECT_NE(run.Script().find(" answer \\close\n"), std::string::npos) << run.Script();
    EXPECT_EQ(run.Replayed(), run.End()) << run.Script();
}

// The key a game hangs on is in the recording of the run killed then; a window destroyed from
// outside ends the recording there, and its replay ends at the same frame.
TEST(DesktopRecord, AKilledRunKeepsItsLastKeyAndADestroyedWindowEndsTheReplay)
{
    const std::string hangs = StandardEvent(
        Condition("KeyPressed", {"h"}), Action("Repeat", {"1000000000"}) + Action("ModVarScene", {"spin", "1", "+"}));
    {
        RecordedRun run(HelloWithEvents(QuitsAtFrame(3600, hangs), gameTitle));
        const auto launcher = run.Launch({});
        const std::string window = ShownWindow(gameTitle);
        ASSERT_NE(window, "");
        Xdotool("windowfocus --sync " + window + " key h");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (run.Script().find(" key-down h\n") == std::string::npos && std::chrono::steady_clock::now() < deadline)
            usleep(20000);
        kill(launcher->Pid(), SIGKILL);
        EXPECT_NE(run.Script().find(" key-down h\n"), std::string::npos) << run.Script();
    }
    RecordedRun run(HelloWithEvents(QuitsAtFrame(3600, ""), gameTitle));
    const auto launcher = run.Launch({});
    const std::string window = ShownWindow(gameTitle);
    ASSERT_NE(window, "");
    usleep(300000);
    Xdotool("windowclose " + window);
    ASSERT_TRUE(launcher->EndsWithin(20));
    const std::string script = run.Script();
    EXPECT_NE(script.rfind(" end\n"), std::string::npos) << script;
    EXPECT_EQ(run.Replayed(), run.End()) << script;
}

// A recording onto the game's own description would replace it: refused, the file left whole.
TEST(RecordRun, ARecordingOntoOneOfTheGamesFilesIsRefused)
{
    RecordedRun run(HelloWithEvents(QuitsAtFrame(2, ""), gameTitle));
    const std::string description = ReadFile(run.root / "game/game.xml");
    const ProcessResult refused = RunProcess(
        {ORVANE_LAUNCHER_BIN, "--record", run.root / "game/game.xml", run.root / "game"}, run.root.Path().string());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              "orvane: " + run.root / "game/game.xml" + " is one of the game's own files: record into another file\n");
    EXPECT_EQ(ReadFile(run.root / "game/game.xml"), description);
}
