// The Starfall example: played without a window by its CI input script, frame by frame as a
// headless run plays it, and by the real player under real key presses.
#include "e2e/ExampleGame.h"
#include "e2e/PlayerRun.h"
#include "e2e/ScreenWindows.h"
#include "runtime/InputEvents.h"
#include "runtime/Random.h"
#include "runtime/SceneDialogs.h"
#include "runtime/SoundManager.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace
{
const std::string starfall = std::string(ORVANE_SOURCE_DIR) + "/examples/starfall";

std::string SaveHolding(int best)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Starfall>\n    <Meilleur value=\"" +
           std::to_string(best) + ".000000\" />\n</Starfall>\n";
}

// One event line of an input script: its frame, its kind and the rest of the line.
struct ScriptEvent
{
    int frame = 0;
    std::string kind;
    std::string rest;
};

struct InputScript
{
    float frameTime = 1.f / 60;
    unsigned seed = 0;
    std::vector<ScriptEvent> events;
};

InputScript ReadInputScript(const std::string& text)
{
    InputScript script;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "frame-time")
            words >> script.frameTime;
        else if (first == "seed")
            words >> script.seed;
        else
        {
            ScriptEvent event{std::stoi(first), "", ""};
            words >> event.kind >> std::ws;
            std::getline(words, event.rest);
            script.events.push_back(event);
        }
    }
    return script;
}

// The keys and buttons the script of this game names.
sf::Keyboard::Key KeyNamed(const std::string& name)
{
    static const std::map<std::string, sf::Keyboard::Key> keys = {{"Left", sf::Keyboard::Left},
                                                                  {"Right", sf::Keyboard::Right},
                                                                  {"Space", sf::Keyboard::Space},
                                                                  {"Escape", sf::Keyboard::Escape}};
    const auto found = keys.find(name);
    EXPECT_NE(found, keys.end()) << name;
    return found != keys.end() ? found->second : sf::Keyboard::Unknown;
}

// Answers the dialogs from the script, in turn; closes those left without an answer.
class ScriptedDialogs : public SceneDialogs
{
public:
    bool Ask(Kind kind, const std::string& title, const std::string& message, std::string& answer) override
    {
        asked.push_back({kind, title, message, frame});
        answer = answers.empty() ? "" : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return true;
    }

    struct Question
    {
        Kind kind;
        std::string title;
        std::string message;
        int frame;
    };
    int frame = 0; // the frame playing
    std::deque<std::string> answers;
    std::vector<Question> asked;
};

// The game with no window: the script's events reach the input state before the frame they
// belong to, and its answers answer the dialogs.
class StarfallScript : public ExampleGame
{
protected:
    StarfallScript() : ExampleGame("starfall")
    {
        input = std::make_shared<InputState>();
        dialogs = &scriptedDialogs;
        SoundManager::DestroySingleton();
    }

    // Plays until the game ends or the frames run out; the number of frames played.
    int Play(const InputScript& script, int frames)
    {
        SeedRandom(script.seed);
        testing::internal::CaptureStdout();
        ReadGame();
        LoadScene(0);
        int frame = 0;
        for (bool ended = false; frame < frames && !ended; ++frame)
        {
            float duration = script.frameTime;
            for (const ScriptEvent& event : script.events)
                if (event.frame == frame)
                    Apply(event, duration, ended);
            scene->frameClock.SetFixedFrameDuration(duration);
            scriptedDialogs.frame = frame;
            scene->mouseX = mouse.x;
            scene->mouseY = mouse.y;
            const int next = ended ? -2 : scene->RenderAndStep(1);
            KeepErrors();
            if (next == -2)
                ended = true;
            else if (next >= 0)
                LoadScene(next);
        }
        output = testing::internal::GetCapturedStdout();
        return frame;
    }

    ScriptedDialogs scriptedDialogs;
    sf::Vector2f mouse;
    std::string output;

private:
    void Apply(const ScriptEvent& event, float& duration, bool& ended)
    {
        std::istringstream words(event.rest);
        std::string name;
        if (event.kind == "duration")
            words >> duration;
        else if (event.kind == "key-down" || event.kind == "key-up")
            input->OnEvent(KeyEvent(KeyNamed(event.rest), event.kind == "key-down"));
        else if (event.kind == "mouse-move")
            words >> mouse.x >> mouse.y;
        else if (event.kind == "mouse-down" || event.kind == "mouse-up")
        {
            words >> name >> mouse.x >> mouse.y;
            EXPECT_EQ(name, "Left");
            input->OnEvent(MouseButtonEvent(sf::Mouse::Left, event.kind == "mouse-down"));
        }
        else if (event.kind == "answer")
            scriptedDialogs.answers.push_back(event.rest);
        else if (event.kind == "close")
            ended = true;
        else
            ADD_FAILURE() << "no such event in this game's script: " << event.kind;
    }
};

// The script starts from the title with a click on its button, catches three stars (with the
// arrow keys, then the mouse), lets three fall, says no to another game and quits from the title.
TEST_F(StarfallScript, TheCiScriptPlaysAGameSavesItsBestScoreAndQuits)
{
    const InputScript script = ReadInputScript(ReadFile(starfall + "/ci-input.txt"));
    const int frames = Play(script, 60 * 60);

    EXPECT_LT(frames, 60 * 60) << "the game did not quit";
    EXPECT_EQ(scenesPlayed, (std::vector<std::string>{"Titre", "Jeu", "Titre"}));
    ASSERT_EQ(scriptedDialogs.asked.size(), 1u);
    EXPECT_EQ(scriptedDialogs.asked[0].kind, SceneDialogs::Kind::YesNo);
    EXPECT_EQ(scriptedDialogs.asked[0].title, "Starfall : fin de la partie");
    EXPECT_EQ(scriptedDialogs.asked[0].message, "Score : 3. Encore une partie ?");
    // Answered on the frame that asks, as a recording writes it.
    const auto answer = std::find_if(script.events.begin(), script.events.end(),
                                     [](const ScriptEvent& event) { return event.kind == "answer"; });
    ASSERT_NE(answer, script.events.end());
    EXPECT_EQ(scriptedDialogs.asked[0].frame, answer->frame);
    EXPECT_EQ(ReadFile(folder / "sauvegarde.xml"), SaveHolding(3));
    // The title read the best score back from the save.
    EXPECT_EQ(SceneValue("best"), 3);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    EXPECT_EQ(output.find("manquent"), std::string::npos) << output;
}

// With no input at all the basket stays in the middle: of the first five stars, the first and the
// fourth fall into it, the others are missed, and the game asks its question. A score below the
// best saved leaves the save as it was.
TEST_F(StarfallScript, AGameLeftAloneScoresTwoAndKeepsABetterSavedScore)
{
    InputScript start;
    start.events = {{0, "answer", "yes"}, {0, "key-down", "Space"}, {2, "key-up", "Space"}};
    WriteFile(folder / "sauvegarde.xml", SaveHolding(5));
    Play(start, 60 * 14);

    ASSERT_EQ(scriptedDialogs.asked.size(), 1u);
    EXPECT_EQ(scriptedDialogs.asked[0].message, "Score : 2. Encore une partie ?");
    EXPECT_EQ(ReadFile(folder / "sauvegarde.xml"), SaveHolding(5));
    // "yes" plays again.
    EXPECT_EQ(scenesPlayed, (std::vector<std::string>{"Titre", "Jeu", "Jeu"}));
    EXPECT_EQ(SceneValue("best"), 5);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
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
