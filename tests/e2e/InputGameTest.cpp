// The real player driven by real key presses and mouse moves sent to the X server (xdotool): a
// small game records what its conditions saw into a storage file, as they see it and again when
// Space is held, then quits.
#include "e2e/PlayerRun.h"
#include "e2e/ScreenWindows.h"

#include <optional>

namespace
{
const std::string title = "Orvane input test";

std::string SetVariable(const std::string& name)
{
    return Action("ModVarScene", {name, "1", "="});
}

std::string Record(const std::string& group, const std::string& value)
{
    return Action("EcrireFichierExp", {"input.xml", "Input/" + group, value});
}

// Ends the game after twenty seconds, so that no run outlives its test.
std::string StartTheClock()
{
    return StandardEvent(Condition("DepartScene", {}), Action("ResetTimer", {"clock"}));
}

std::string StopOnTheClock()
{
    return StandardEvent(Condition("Timer", {"20", "clock"}), Action("Quit", {}));
}

// "a" held, then let go; "A" never (names are case-sensitive); the mouse seen at (123, 145)
// through the base layer's unmoved camera.
std::string InputGame()
{
    const std::string events =
        "<Events>" + StartTheClock() +
        StandardEvent(Condition("KeyPressed", {"a"}), SetVariable("heldA") + Record("HeldA", "VAL(heldA[])")) +
        StandardEvent(Condition("VarScene", {"heldA", "1", "="}) + Condition("KeyPressed", {"a"}, true),
                      SetVariable("releasedA") + Record("ReleasedA", "VAL(releasedA[])")) +
        StandardEvent(Condition("KeyPressed", {"A"}), SetVariable("upperA")) +
        StandardEvent(Condition("SourisX", {"123", "="}) + Condition("SourisY", {"145", "="}),
                      SetVariable("mouseSeen")) +
        StandardEvent(Condition("KeyPressed", {"Space"}),
                      Record("HeldA", "VAL(heldA[])") + Record("ReleasedA", "VAL(releasedA[])") +
                          Record("UpperA", "VAL(upperA[])") + Record("MouseSeen", "VAL(mouseSeen[])") +
                          Record("MouseX", "VAL(SourisX[])") + Record("MouseY", "VAL(SourisY[])") +
                          Action("Quit", {})) +
        StopOnTheClock() + "</Events>";
    return HelloWithEvents(events, title);
}

// Counts the frames on which the condition became true, into the scene variable `count`.
std::string CountBeginnings(const std::string& condition, const std::vector<std::string>& parameters,
                            const std::string& count)
{
    const std::string was = count + "Was";
    return StandardEvent(Condition(condition, parameters) + Condition("VarScene", {was, "0", "="}),
                         Action("ModVarScene", {count, "1", "+"}) + SetVariable(was)) +
           StandardEvent(Condition(condition, parameters, true), Action("ModVarScene", {was, "0", "="}));
}

// Counts the taps of "a" and the clicks of the left button; records both when Space is held.
std::string TapGame()
{
    const std::string events =
        "<Events>" + StartTheClock() + CountBeginnings("KeyPressed", {"a"}, "taps") +
        CountBeginnings("SourisBouton", {"Left"}, "clicks") +
        StandardEvent(Condition("KeyPressed", {"Space"}),
                      Record("Taps", "VAL(taps[])") + Record("Clicks", "VAL(clicks[])") + Action("Quit", {})) +
        StopOnTheClock() + "</Events>";
    return HelloWithEvents(events, title);
}

// Takes turns with the other tests that use the display's pointer and focus.
class DesktopInputGame : public PlayerRun
{
protected:
    // Plays the game with its window focused and the pointer at (x, y) in it.
    void Start(const std::string& description, int x, int y)
    {
        WriteFile(game("gam.eov"), PackageOf(description));
        player.emplace(std::vector<std::string>{game("orvane-player")}, root / "elsewhere");
        const std::string window = ShownWindow(title);
        ASSERT_FALSE(window.empty());
        Xdotool("windowfocus --sync " + window);
        Xdotool("mousemove --window " + window + " --sync " + std::to_string(x) + " " + std::to_string(y));
    }

    // Holds Space, so that the game records what it saw and quits, and checks the records.
    void ExpectRecorded(const std::vector<std::string>& records)
    {
        Xdotool("keydown space");
        EXPECT_EQ(player->Wait().exitCode, 0);
        Xdotool("keyup space");
        const std::string saved = ReadFile(game("input.xml"));
        for (const std::string& expected : records)
            EXPECT_NE(saved.find(expected), std::string::npos) << expected << " in\n" << saved;
    }

    // Whether the game recorded that group within a generous deadline.
    bool Recorded(const std::string& group)
    {
        const std::string expected = "<" + group + " value=\"1.000000\" />";
        for (int attempt = 0; attempt < 200; ++attempt)
        {
            if (ReadFile(game("input.xml")).find(expected) != std::string::npos)
                return true;
            usleep(50000);
        }
        return false;
    }

    std::optional<BackgroundProcess> player;
};

TEST_F(DesktopInputGame, KeysAndTheMouseSentToTheWindowReachTheConditions)
{
    ASSERT_NO_FATAL_FAILURE(Start(InputGame(), 123, 145));
    Xdotool("keydown a");
    EXPECT_TRUE(Recorded("HeldA"));
    Xdotool("keyup a");
    EXPECT_TRUE(Recorded("ReleasedA"));
    ExpectRecorded({"<HeldA value=\"1.000000\" />", "<ReleasedA value=\"1.000000\" />", "<UpperA value=\"0.000000\" />",
                    "<MouseSeen value=\"1.000000\" />", "<MouseX value=\"123.000000\" />",
                    "<MouseY value=\"145.000000\" />"});
}

// A press and its release a few milliseconds apart both arrive between two frames: the game still
// sees each tap and each click once.
TEST_F(DesktopInputGame, TapsShorterThanAFrameAreAllSeen)
{
    ASSERT_NO_FATAL_FAILURE(Start(TapGame(), 100, 100));
    // Apart by many frames, so that each is a tap of its own.
    for (int tap = 0; tap < 5; ++tap)
        Xdotool("key --delay 12 a click 1 sleep 0.3");
    ExpectRecorded({"<Taps value=\"5.000000\" />", "<Clicks value=\"5.000000\" />"});
}
} // namespace
