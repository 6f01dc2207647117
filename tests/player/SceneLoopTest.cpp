/*
 * Drives the scene loop without a window or a game. ScriptedScene stands in for the real runner:
 * it hands PlayScenes one prepared code per frame and logs each frame, music stop and scene load
 * in calls. The tests then compare that log, the exit code and the printed messages. The order of
 * the log is what most of them are about, for instance that music stops before the next scene
 * loads.
 */
#include "player/SceneLoop.h"
#include "diagnostics/Latin1.h"

#include <gtest/gtest.h>

#include <deque>
#include <new>
#include <set>
#include <string>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// Returns the scripted codes one frame after the other and records what the loop asks of it.
// When the script runs out, the window is closed during that frame. The code exhaustingFrame runs
// out of memory during the frame, and so does loading the scene exhaustingScene.
constexpr int exhaustingFrame = -100;
// Used as a frame's code it passes for an ordinary scene index, so the loop goes on to load it and
// the failure strikes there.
constexpr int exhaustingScene = 99;

class ScriptedScene : public SceneRunner
{
public:
    ScriptedScene(std::deque<int> codes, std::set<int> failingScenes = {})
        : codes(std::move(codes)), failingScenes(std::move(failingScenes))
    {
    }

    int RenderAndStep(unsigned steps) override
    {
        // Logged before anything can throw, so a frame that runs out of memory still appears in
        // the log.
        calls.push_back("frame " + std::to_string(steps));
        if (codes.empty())
        {
            // The code still says to keep playing, so the loop has to notice the closed window
            // through IsRunning.
            running = false;
            return keepPlayingCode;
        }
        const int code = codes.front();
        codes.pop_front();
        if (code == exhaustingFrame)
            throw std::bad_alloc();
        return code;
    }
    bool IsRunning() override { return running; }
    void SetRunning(bool value) override { running = value; }
    void StopMusic() override { calls.push_back("stop music"); }
    bool LoadScene(int index) override
    {
        // The attempt is logged first, whether it then throws, fails or succeeds.
        calls.push_back("load " + std::to_string(index));
        if (index == exhaustingScene)
            throw std::bad_alloc();
        return failingScenes.count(index) == 0;
    }
    const std::string& SceneName() const override { return name; }

    std::vector<std::string> calls;

private:
    std::deque<int> codes;
    std::set<int> failingScenes;
    bool running = true;
    std::string name = "Niveau 1";
};

using Calls = std::vector<std::string>;

TEST(SceneLoop, EndCodeStopsAfterThatFrame)
{
    // The fourth code must stay unused. The script never runs out here, so it is the loop itself
    // that turns running off.
    ScriptedScene scene({keepPlayingCode, keepPlayingCode, endGameCode, keepPlayingCode});
    EXPECT_EQ(PlayScenes(scene), 0);
    EXPECT_EQ(scene.calls, (Calls{"frame 1", "frame 1", "frame 1"}));
    EXPECT_FALSE(scene.IsRunning());
}

TEST(SceneLoop, ClosedWindowStopsAfterThatFrame)
{
    // One code but two frames: the second finds the script empty and closes the window, and no
    // third follows.
    ScriptedScene scene({keepPlayingCode});
    PlayScenes(scene);
    EXPECT_EQ(scene.calls, (Calls{"frame 1", "frame 1"}));
}

TEST(SceneLoop, HooksSkipFramesAndFollowEachPlayedOne)
{
    ScriptedScene scene({2, endGameCode});
    int asked = 0;
    const FrameHooks hooks{[&]
                           {
                               scene.calls.push_back("before");
                               // The first call returns false and its frame is skipped, without
                               // "after" being called; the second returns true and the frame
                               // plays. "after" comes once the scene change is done, and also
                               // follows the frame that ends the game.
                               return ++asked % 2 == 0; // every other time: paused
                           },
                           [&] { scene.calls.push_back("after"); }};
    EXPECT_EQ(PlayScenes(scene, hooks), 0);
    EXPECT_EQ(scene.calls, (Calls{"before", "before", "frame 1", "stop music", "load 2", "after", "before", "before",
                                  "frame 1", "after"}));
}

TEST(SceneLoop, SceneIndexStopsTheMusicThenLoadsThatScene)
{
    // Zero is a scene index like any other and must not be taken for the code that keeps playing.
    ScriptedScene scene({2, keepPlayingCode, 0, endGameCode});
    CaptureStdout();
    PlayScenes(scene);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(scene.calls,
              (Calls{"frame 1", "stop music", "load 2", "frame 1", "frame 1", "stop music", "load 0", "frame 1"}));
}

TEST(SceneLoop, FailedSceneLoadIsLoggedAndPlayGoesOn)
{
    // Loading scene 1 returns false. The loop prints the message and plays the next frame, which
    // gives the end code.
    ScriptedScene scene({1, endGameCode}, {1});
    CaptureStdout();
    PlayScenes(scene);
    EXPECT_EQ(GetCapturedStdout(), "Chargement : Erreur lors du chargement\n");
    EXPECT_EQ(scene.calls.back(), "frame 1");
}

TEST(SceneLoop, MemoryRunningOutEndsThePlayWithItsOwnCodeAndALineNamingTheScene)
{
    // Both cases leave a code unused, to show that nothing is played after the failure. In the
    // second, the frame returns 99, the music stops and the load throws. The exception must not
    // escape PlayScenes, which returns its own exit code instead.
    const struct
    {
        const char* what;
        std::deque<int> codes;
        Calls calls;
    } cases[] = {
        {"during a frame", {keepPlayingCode, exhaustingFrame, keepPlayingCode}, {"frame 1", "frame 1"}},
        {"changing scenes", {exhaustingScene, keepPlayingCode}, {"frame 1", "stop music", "load 99"}},
    };
    for (const auto& c : cases)
    {
        ScriptedScene scene(c.codes);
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
