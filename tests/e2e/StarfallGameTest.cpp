// The Starfall example: played by orvane-run with its CI input script, and by the real player
// under real key presses.
#include "e2e/PlayerRun.h"
#include "e2e/Process.h"
#include "e2e/ScreenWindows.h"

#include <filesystem>

namespace
{
const std::string starfall = std::string(ORVANE_SOURCE_DIR) + "/examples/starfall";

std::string SaveHolding(int best)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Starfall>\n    <Meilleur value=\"" +
           std::to_string(best) + ".000000\" />\n</Starfall>\n";
}

// orvane-run on the example, started from a folder of its own.
class StarfallRun : public testing::Test
{
protected:
    StarfallRun() { std::filesystem::create_directories(root / "elsewhere"); }

    // The dump of a run of the example with that script, after checking that the run went well.
    std::string DumpOfRun(const std::string& script, int frames)
    {
        WriteFile(root / "input.txt", script);
        const ProcessResult run = RunProcess({ORVANE_RUN_BIN, starfall, "--input", root / "input.txt", "--frames",
                                              std::to_string(frames), "--fail-on-error", "--dump", root / "end.json"},
                                             root / "elsewhere");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ReadFile(root / "end.json");
    }

    TempDirectory root;
};

// A value of the dump, as the text that follows its key (scene variables are objects).
std::string DumpValue(const std::string& dump, const std::string& key, std::size_t from = 0)
{
    const std::string quoted = "\"" + key + "\": ";
    const std::size_t at = dump.find(quoted, from);
    if (at == std::string::npos)
        return "(none)";
    const std::size_t start = at + quoted.size();
    return dump.substr(start, dump.find_first_of(",\n}", start) - start);
}

std::string SceneVariable(const std::string& dump, const std::string& name)
{
    const std::size_t variable = dump.find("\"" + name + "\": {", dump.find("\"sceneVariables\""));
    return variable == std::string::npos ? "(none)" : DumpValue(dump, "value", variable);
}

// The CI script starts from the title with a click on its button, catches three stars (with the
// arrow keys, then the mouse), lets three fall, says no to another game and quits from the title,
// which reads the best score back from the save the game wrote.
TEST_F(StarfallRun, TheCiScriptPlaysAGameSavesItsBestScoreAndQuits)
{
    const std::string dump = DumpOfRun(ReadFile(starfall + "/ci-input.txt"), 60 * 60);

    EXPECT_LT(std::stoi(DumpValue(dump, "frames")), 60 * 60) << "the game did not quit";
    EXPECT_EQ(DumpValue(dump, "scene"), "\"Titre\"");
    EXPECT_EQ(SceneVariable(dump, "best"), "3");
    EXPECT_NE(dump.find("\"errors\": []"), std::string::npos) << dump;
}

// With no input the basket stays in the middle: of the first five stars, the first and the fourth
// fall into it, the others are missed. "yes" plays again; the second game, left alone too, ends
// with the same score, which "no" takes back to the title.
TEST_F(StarfallRun, AGameLeftAloneScoresTwo)
{
    const std::string dump = DumpOfRun("0 answer yes\n0 key-down Space\n2 key-up Space\n", 60 * 30);
    EXPECT_EQ(DumpValue(dump, "scene"), "\"Titre\"");
    EXPECT_EQ(SceneVariable(dump, "best"), "2");
}

// The real player plays the packed example from its own folder under real keys: Space on the
// title starts a game, which, left alone, ends with two stars caught; the best score is saved at
// once in the game's folder, the question comes, "Non" goes back to the title and Escape quits.
class DesktopStarfall : public PlayerRun
{
protected:
    // The save file's text, once it holds `expected`; what it holds after the deadline otherwise.
    std::string SaveOnce(const std::string& expected)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::string saved;
        while ((saved = ReadFile(game("sauvegarde.xml"))) != expected && std::chrono::steady_clock::now() < deadline)
            usleep(50000);
        return saved;
    }
};

TEST_F(DesktopStarfall, AFirstGameSavesItsBestScoreInTheGamesFolder)
{
    std::string error;
    ASSERT_TRUE(PackGame(starfall, game("gam.eov"), error)) << error;
    const std::string log = root / "log.txt";
    BackgroundProcess player({game("orvane-player")}, root / "elsewhere", log);
    const std::string window = ShownWindow("Starfall");
    ASSERT_FALSE(window.empty());
    Xdotool("windowfocus --sync " + window + " key space");

    EXPECT_EQ(SaveOnce(SaveHolding(2)), SaveHolding(2));
    const std::string question = ShownWindow("Starfall : fin de la partie", 30);
    ASSERT_FALSE(question.empty());
    Xdotool("windowfocus --sync " + question + " key Tab space");

    // Back on the title, which quits on Escape.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ShowsWindow("Starfall : fin de la partie") && std::chrono::steady_clock::now() < deadline)
        usleep(20000);
    EXPECT_FALSE(ShowsWindow("Starfall : fin de la partie"));
    Xdotool("windowfocus --sync " + window + " keydown Escape");
    const bool ended = player.EndsWithin(10);
    Xdotool("keyup Escape");
    ASSERT_TRUE(ended);
    EXPECT_EQ(player.Wait().exitCode, 0);
    const std::string output = ReadFile(log);
    EXPECT_EQ(output.find("Erreur"), std::string::npos) << output;
    EXPECT_EQ(output.find("manquent"), std::string::npos) << output;
}
} // namespace
