// A game read anew while it plays, in the same window, from the scene that was playing.
#include "player/PlayGame.h"

#include "e2e/HelloGame.h"
#include "events/VariableChange.h"
#include "package/GameDescriptionCodec.h"
#include "player/GameRunner.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace
{
// Scene "A" marks the game's variable "visitedA" (with `markA`) and goes to "B"; scene "B" counts
// its frames in "n", sets "version" and starts the timer "t" on its first frame.
std::string TwoScenes(int version, int markA = 1)
{
    const auto scene = [](const std::string& name, const std::string& actions)
    {
        return "<Scene nom=\"" + name + "\" r=\"0\" v=\"0\" b=\"0\" titre=\"" + name +
               "\"><GroupesObjets /><Objets /><Layers><Layer Name=\"\" Visibility=\"true\" /></Layers>"
               "<Positions /><Events>" +
               StandardEvent(InstructionXml("Condition", "DepartScene", {}),
                             InstructionXml("Action", "ResetTimer", {"t"})) +
               StandardEvent("", actions) + "</Events></Scene>";
    };
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Game>"
           "<OVVersion Major=\"1\" Minor=\"0\" Build=\"3143\" Revision=\"15783\" />"
           "<Info><Nom value=\"Reload\" /><WindowW value=\"64\" /><WindowH value=\"48\" /><FPSmax value=\"0\" />"
           "<FPSmin value=\"10\" /><verticalSync value=\"false\" /></Info><Images /><Objects /><Scenes>" +
           scene("A", InstructionXml("Action", "ModVarGlobal", {"visitedA", std::to_string(markA), "="}) +
                          InstructionXml("Action", "Scene", {"B"})) +
           scene("B", InstructionXml("Action", "ModVarScene", {"n", "1", "+"}) +
                          InstructionXml("Action", "ModVarScene", {"version", std::to_string(version), "="})) +
           "</Scenes></Game>";
}

double Value(const ListVariable& list, const std::string& name)
{
    const Variable* variable = FindVariable(list, name);
    return variable ? variable->Getvalue() : -1;
}

// After each frame, what the game showed; the test says when to reload and when to stop.
struct Seen
{
    int scene;
    double n, version, visitedA;
    float timer, timeFromStart;
};

float Timer(const RuntimeScene& scene, const std::string& name)
{
    for (const ManualTimer& timer : scene.timers)
        if (timer.name == name)
            return timer.time;
    return -1;
}

class ScriptedHooks : public PlayHooks
{
public:
    std::unique_ptr<SceneWindow> MakeWindow(sf::RenderWindow& window, const Game& game) override
    {
        windows.push_back(window.getSystemHandle());
        return PlayHooks::MakeWindow(window, game);
    }
    bool ReloadNow(GameRunner&) override { return std::exchange(reloadAsked, false); }
    int StartScene(const Game& game, int playing) override
    {
        startsAsked.push_back(playing);
        return startScene ? startScene : PlayHooks::StartScene(game, playing);
    }
    void Reloaded(bool played) override { reloads.push_back(played); }
    bool KeepsScene() override { return keepsScene; }
    void SceneReloaded(const GameRunner&, bool kept) override { scenesKept.push_back(kept); }
    void AfterFrame(GameRunner& runner) override
    {
        const RuntimeScene& scene = runner.CurrentScene();
        seen.push_back({runner.SceneIndex(), Value(scene.variables, "n"), Value(scene.variables, "version"),
                        Value(*scene.gameVariables, "visitedA"), Timer(scene, "t"), scene.timeFromStart});
        onFrame(runner);
    }

    std::function<void(GameRunner&)> onFrame;
    bool reloadAsked = false;
    bool keepsScene = true;
    int startScene = 0; // the scene the game starts at, each time; 0 leaves it to the default
    std::vector<int> startsAsked;
    std::vector<sf::WindowHandle> windows;
    std::vector<bool> reloads;
    std::vector<bool> scenesKept;
    std::vector<Seen> seen;
};

class PlayGameReload : public testing::Test
{
protected:
    void WriteGame(const std::string& encoded) { WriteFile(folder / "src", encoded); }

    // Plays four frames, writes that game and asks for a reload, then plays four frames more.
    int PlayReloadingAfterFourFrames(const std::string& encoded)
    {
        hooks.onFrame = [&](GameRunner& runner)
        {
            if (hooks.seen.size() == 4)
            {
                WriteGame(encoded);
                hooks.reloadAsked = true;
            }
            if (hooks.seen.size() == 8)
                runner.SetRunning(false);
        };
        const WorkingDirectory inFolder(folder.Path());
        testing::internal::CaptureStdout();
        const int code = PlayGame(hooks);
        testing::internal::GetCapturedStdout();
        return code;
    }

    TempDirectory folder;
    ScriptedHooks hooks;
};
} // namespace

TEST_F(PlayGameReload, TheGameReadAnewPlaysInTheSameWindowFromTheSceneThatWasPlaying)
{
    WriteGame(EncodeGameDescription(TwoScenes(1)));
    EXPECT_EQ(PlayReloadingAfterFourFrames(EncodeGameDescription(TwoScenes(2))), 0);

    EXPECT_EQ(hooks.reloads, std::vector<bool>{true});
    ASSERT_EQ(hooks.windows.size(), 2u);
    EXPECT_EQ(hooks.windows[0], hooks.windows[1]);
    ASSERT_EQ(hooks.seen.size(), 8u);
    EXPECT_EQ(hooks.seen[3].scene, 1);
    EXPECT_EQ(hooks.seen[3].version, 1);
    EXPECT_EQ(hooks.seen[3].visitedA, 1);
    // Scene B again, from its start, on the new description; scene A never played again.
    const Seen& first = hooks.seen[4];
    EXPECT_EQ(first.scene, 1);
    EXPECT_EQ(first.n, 1);
    EXPECT_EQ(first.version, 2);
    EXPECT_EQ(first.visitedA, -1);
    EXPECT_EQ(first.timer, 0);
    EXPECT_EQ(hooks.scenesKept, std::vector<bool>{false});
}

// Another scene changed: the scene playing goes on where it was, on the description read anew,
// with its variables, its timers, its time and the game's variables; unless the hooks say not to.
TEST_F(PlayGameReload, TheScenePlayingKeepsItsStateWhenItsDescriptionIsUnchanged)
{
    for (const bool keeps : {true, false})
    {
        SCOPED_TRACE(keeps);
        hooks = ScriptedHooks();
        hooks.keepsScene = keeps;
        WriteGame(EncodeGameDescription(TwoScenes(1)));
        EXPECT_EQ(PlayReloadingAfterFourFrames(EncodeGameDescription(TwoScenes(1, 2))), 0);
        EXPECT_EQ(hooks.reloads, std::vector<bool>{true});
        EXPECT_EQ(hooks.scenesKept, std::vector<bool>{keeps});
        ASSERT_EQ(hooks.seen.size(), 8u);
        const Seen &before = hooks.seen[3], &after = hooks.seen[4];
        EXPECT_EQ(after.scene, 1);
        EXPECT_EQ(after.n, keeps ? before.n + 1 : 1);
        EXPECT_EQ(after.visitedA, keeps ? 1 : -1);
        // Started on the scene's first frame, the timer reads 0 there.
        if (keeps)
        {
            EXPECT_GT(after.timer, before.timer);
            EXPECT_GT(after.timeFromStart, before.timeFromStart);
        }
        else
            EXPECT_EQ(after.timer, 0);
    }
}

TEST_F(PlayGameReload, AGameThatDoesNotReadLeavesTheOnePlayingAsItWas)
{
    WriteGame(EncodeGameDescription(TwoScenes(1)));
    // Half of an encoded game, as an editor leaves it while saving.
    const std::string encoded = EncodeGameDescription(TwoScenes(2));
    EXPECT_EQ(PlayReloadingAfterFourFrames(encoded.substr(0, encoded.size() / 2)), 0);

    EXPECT_EQ(hooks.reloads, std::vector<bool>{false});
    EXPECT_EQ(hooks.windows.size(), 1u);
    ASSERT_EQ(hooks.seen.size(), 8u);
    EXPECT_EQ(hooks.seen[7].scene, 1);
    EXPECT_EQ(hooks.seen[7].n, hooks.seen[3].n + 4);
    EXPECT_EQ(hooks.seen[7].version, 1);
}

TEST_F(PlayGameReload, TheHooksChooseTheSceneTheGameStartsAtEachTime)
{
    WriteGame(EncodeGameDescription(TwoScenes(1)));
    EXPECT_EQ(PlayReloadingAfterFourFrames(EncodeGameDescription(TwoScenes(2))), 0);
    EXPECT_EQ(hooks.startsAsked, (std::vector<int>{-1, 1}));
    EXPECT_EQ(hooks.seen[4].visitedA, -1); // by default, the scene that was playing

    // Scene B at the start and again after the reload: scene A never plays.
    hooks = ScriptedHooks();
    hooks.startScene = 1;
    WriteGame(EncodeGameDescription(TwoScenes(1)));
    EXPECT_EQ(PlayReloadingAfterFourFrames(EncodeGameDescription(TwoScenes(2))), 0);
    ASSERT_EQ(hooks.seen.size(), 8u);
    EXPECT_EQ(hooks.seen[0].visitedA, -1);
    EXPECT_EQ(hooks.seen[0].n, 1);
    EXPECT_EQ(hooks.seen[4].n, 1);
    EXPECT_EQ(hooks.seen[4].version, 2);

    // A scene the game does not have: its first scene.
    hooks = ScriptedHooks();
    hooks.startScene = 7;
    WriteGame(EncodeGameDescription(TwoScenes(1)));
    EXPECT_EQ(PlayReloadingAfterFourFrames(EncodeGameDescription(TwoScenes(2))), 0);
    EXPECT_EQ(hooks.seen[0].visitedA, 1);
}
