// The real player driven by real key presses and mouse moves sent to the X server (xdotool): a
// small game records what its conditions saw into a storage file, as they see it and again when
// Space is held, then quits.
#include "e2e/PlayerRun.h"

#include <cstdlib>

namespace
{
const std::string title = "Orvane input test";

std::string Condition(const std::string& type, const std::vector<std::string>& parameters, bool inverted = false)
{
    return InstructionXml("Condition", type, parameters, inverted);
}

std::string Action(const std::string& type, const std::vector<std::string>& parameters)
{
    return InstructionXml("Action", type, parameters);
}

std::string SetVariable(const std::string& name)
{
    return Action("ModVarScene", {name, "1", "="});
}

std::string Record(const std::string& group, const std::string& value)
{
    return Action("EcrireFichierExp", {"input.xml", "Input/" + group, value});
}

// "a" held, then let go; "A" never (names are case-sensitive); the mouse seen at (123, 145)
// through the base layer's unmoved camera.
std::string InputGame(const std::string& description)
{
    const std::string events =
        "<Events>" + StandardEvent(Condition("DepartScene", {}), Action("ResetTimer", {"clock"})) +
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
        StandardEvent(Condition("Timer", {"20", "clock"}), Action("Quit", {})) + "</Events>";
    std::string game = description;
    const std::string noEvents = "<Events />";
    game.replace(game.find(noEvents), noEvents.size(), events);
    const std::string helloTitle = "titre=\"Hello Orvane\"";
    game.replace(game.find(helloTitle), helloTitle.size(), "titre=\"" + title + "\"");
    return game;
}

// Takes turns with the other tests that use the display's pointer and focus.
class DesktopInputGame : public PlayerRun
{
protected:
    // The X window of the game, once it shows its title; empty when it never does.
    static std::string GameWindow()
    {
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const std::string found = CommandOutput("xdotool search --name '^" + title + "$' 2>/dev/null");
            if (!found.empty())
                return found.substr(0, found.find('\n'));
            usleep(50000);
        }
        return "";
    }

    static void Xdotool(const std::string& arguments)
    {
        EXPECT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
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
};

TEST_F(DesktopInputGame, KeysAndTheMouseSentToTheWindowReachTheConditions)
{
    WriteFile(game("gam.eov"), PackageOf(InputGame(ReadFile(hello + "/game.xml"))));
    BackgroundProcess player({game("orvane-player")}, root / "elsewhere");
    const std::string window = GameWindow();
    ASSERT_FALSE(window.empty());

    Xdotool("windowfocus --sync " + window);
    Xdotool("mousemove --window " + window + " --sync 123 145");
    Xdotool("keydown a");
    EXPECT_TRUE(Recorded("HeldA"));
    Xdotool("keyup a");
    EXPECT_TRUE(Recorded("ReleasedA"));
    Xdotool("keydown space");
    EXPECT_EQ(player.Wait().exitCode, 0);
    Xdotool("keyup space");

    const std::string saved = ReadFile(game("input.xml"));
    for (const char* expected :
         {"<HeldA value=\"1.000000\" />", "<ReleasedA value=\"1.000000\" />", "<UpperA value=\"0.000000\" />",
          "<MouseSeen value=\"1.000000\" />", "<MouseX value=\"123.000000\" />", "<MouseY value=\"145.000000\" />"})
        EXPECT_NE(saved.find(expected), std::string::npos) << expected << " in\n" << saved;
}
} // namespace
