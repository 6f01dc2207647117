// A run recorded by the launcher while a person plays (keys, the mouse, a dialog answered), then
// played back by orvane-run: the replay ends in the very state the recording ended in.
#include "e2e/HelloGame.h"
#include "e2e/Process.h"
#include "e2e/ScreenWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
const std::string gameTitle = "Orvane recorded game";
const std::string dialogTitle = "Orvane recorded question";

std::string Action(const std::string& type, const std::vector<std::string>& parameters)
{
    return InstructionXml("Action", type, parameters);
}

std::string Condition(const std::string& type, const std::vector<std::string>& parameters)
{
    return InstructionXml("Condition", type, parameters);
}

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

// An environment variable set for the test's scope.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const std::string& value) : name(name)
    {
        const char* old = std::getenv(name);
        if (old)
            previous = old;
        had = old != nullptr;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { had ? setenv(name, previous.c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::string previous;
    bool had = false;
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

// A run started at another scene than the first says so in its recording, and replays from there.
TEST(RecordRun, ARunStartedAtASceneReplaysFromIt)
{
    TempDirectory root;
    const std::string counts = StandardEvent("", Action("ModVarScene", {"frames", "1", "+"})) +
                               StandardEvent(Condition("VarScene", {"frames", "5", "="}), Action("Quit", {}));
    WriteHelloFolder(root / "game", WithScene(HelloWithEvents("<Events>" + counts + "</Events>"), "Deuxi\xe8me",
                                              "<Events>" +
                                                  StandardEvent(Condition("DepartScene", {}),
                                                                Action("ModVarScene", {"second", "1", "="})) +
                                                  counts + "</Events>"));
    const ScopedVariable data("XDG_DATA_HOME", root / "data");
    const ProcessResult record = RunProcess({ORVANE_LAUNCHER_BIN, "--scene", "Deuxième", "--record", root / "run.txt",
                                             "--dump", root / "end.json", root / "game"},
                                            root.Path().string());
    ASSERT_EQ(record.exitCode, 0) << record.err;
    EXPECT_NE(ReadFile(root / "run.txt").find("\nscene Deuxième\n"), std::string::npos) << ReadFile(root / "run.txt");

    const ProcessResult replay =
        RunProcess({ORVANE_RUN_BIN, root / "game", "--input", root / "run.txt", "--dump", root / "replay.json"},
                   root.Path().string());
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    const std::string end = ReadFile(root / "end.json");
    EXPECT_NE(end.find("\"second\": {"), std::string::npos) << end;
    EXPECT_EQ(ReadFile(root / "replay.json"), end);
}
