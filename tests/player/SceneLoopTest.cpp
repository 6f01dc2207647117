#include "player/SceneLoop.h"
#include "diagnostics/Latin1.h"

#include <gtest/gtest.h>

#include <deque>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// Returns the scripted results one frame after the other and records what the loop asks of it.
// When the script runs out, the window is closed during that frame. A frame scripted with no
// result runs out of memory, and so does loading the scene exhaustingScene.
using Script = std::deque<std::optional<FrameResult>>;
const std::optional<FrameResult> exhaustingFrame;
constexpr int exhaustingScene = 99;
const FrameResult goOn = FrameResult::GoOn();
const FrameResult endGame = FrameResult::EndGame();

FrameResult Scene(int index)
{
    return FrameResult::ChangeScene(index);
}

class ScriptedScene : public SceneRunner
{
public:
    ScriptedScene(Script script, std::set<int> failingScenes = {})
        : script(std::move(script)), failingScenes(std::move(failingScenes))
    {
    }

    FrameResult RenderAndStep(unsigned steps) override
    {
        calls.push_back("frame " + std::to_string(steps));
        if (script.empty())
        {
            running = false;
            return goOn;
        }
        const std::optional<FrameResult> result = script.front();
        script.pop_front();
        if (!result)
            throw std::bad_alloc();
        return *result;
    }
    bool IsRunning() override { return running; }
    void SetRunning(bool value) override { running = value; }
    void StopMusic() override { calls.push_back("stop music"); }
    bool LoadScene(int index) override
    {
        calls.push_back("load " + std::to_string(index));
        if (index == exhaustingScene)
            throw std::bad_alloc();
        return failingScenes.count(index) == 0;
    }
    const std::string& SceneName() const override { return name; }

    std::vector<std::string> calls;

private:
    Script script;
    std::set<int> failingScenes;
    bool running = true;
    std::string name = "Niveau 1";
};

using Calls = std::vector<std::string>;

TEST(SceneLoop, EndOfTheGameStopsAfterThatFrame)
{
    ScriptedScene scene({goOn, goOn, endGame, goOn});
    EXPECT_EQ(PlayScenes(scene), 0);
    EXPECT_EQ(scene.calls, (Calls{"frame 1", "frame 1", "frame 1"}));
    EXPECT_FALSE(scene.IsRunning());
}

TEST(SceneLoop, ClosedWindowStopsAfterThatFrame)
{
    ScriptedScene scene({goOn});
    PlayScenes(scene);
    EXPECT_EQ(scene.calls, (Calls{"frame 1", "frame 1"}));
}

TEST(SceneLoop, HooksSkipFramesAndFollowEachPlayedOne)
{
    ScriptedScene scene({Scene(2), endGame});
    int asked = 0;
    const FrameHooks hooks{[&]
                           {
                               scene.calls.push_back("before");
                               return ++asked % 2 == 0; // every other time: paused
                           },
                           [&] { scene.calls.push_back("after"); }};
    EXPECT_EQ(PlayScenes(scene, hooks), 0);
    EXPECT_EQ(scene.calls, (Calls{"before", "before", "frame 1", "stop music", "load 2", "after", "before", "before",
                                  "frame 1", "after"}));
}

TEST(SceneLoop, SceneChangeStopsTheMusicThenLoadsThatScene)
{
    ScriptedScene scene({Scene(2), goOn, Scene(0), endGame});
    CaptureStdout();
    PlayScenes(scene);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(scene.calls,
              (Calls{"frame 1", "stop music", "load 2", "frame 1", "frame 1", "stop music", "load 0", "frame 1"}));
}

TEST(SceneLoop, FailedSceneLoadIsLoggedAndPlayGoesOn)
{
    ScriptedScene scene({Scene(1), endGame}, {1});
    CaptureStdout();
    PlayScenes(scene);
    EXPECT_EQ(GetCapturedStdout(), "Chargement : Erreur lors du chargement\n");
    EXPECT_EQ(scene.calls.back(), "frame 1");
}

TEST(SceneLoop, MemoryRunningOutEndsThePlayWithItsOwnCodeAndALineNamingTheScene)
{
    const struct
    {
        const char* what;
        Script script;
        Calls calls;
    } cases[] = {
        {"during a frame", {goOn, exhaustingFrame, goOn}, {"frame 1", "frame 1"}},
        {"changing scenes", {Scene(exhaustingScene), goOn}, {"frame 1", "stop music", "load 99"}},
    };
    for (const auto& c : cases)
    {
        ScriptedScene scene(c.script);
        CaptureStdout();
        EXPECT_EQ(PlayScenes(scene), outOfMemoryExitCode) << c.what;
        EXPECT_EQ(GetCapturedStdout(),
                  "Erreur : mémoire épuisée dans la scène \"Niveau 1\" : le jeu s'arrête.\n"_latin1)
            << c.what;
        EXPECT_EQ(scene.calls, c.calls) << c.what;
    }
}

TEST(SceneLoop, FirstSceneLoadFailureHasItsOwnMessage)
{
    // Scene 0 is set to fail, as that is the one LoadFirstScene asks for.
    ScriptedScene failing({}, {0});
    CaptureStdout();
    LoadFirstScene(failing);
    EXPECT_EQ(GetCapturedStdout(), "Chargement : Erreur lors du chargement de la scène initiale\n"_latin1);

    ScriptedScene loading({});
    CaptureStdout();
    LoadFirstScene(loading);
    EXPECT_EQ(GetCapturedStdout(), "");
    // Nothing is playing yet, so the first load is not preceded by a music stop.
    EXPECT_EQ(loading.calls, Calls{"load 0"});
}
} // namespace
