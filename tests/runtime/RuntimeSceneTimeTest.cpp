#include "runtime/RuntimeScene.h"

#include "RuntimeFixtures.h"
#include "model/Game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// A scene without a window: frames last exactly what the test says.
class RuntimeSceneTime : public testing::Test
{
protected:
    // Runs the time step of one frame lasting `seconds`.
    void Frame(float seconds)
    {
        scene.frameClock.SetFixedFrameDuration(seconds);
        scene.UpdateTime();
    }

    Game game;
    RuntimeScene scene{nullptr, &game};
};
} // namespace

TEST_F(RuntimeSceneTime, SlowFrameCountsAtMostOneFrameAtTheMinimumRate)
{
    struct Case
    {
        int minFPS;
        float measured;
        float counted;
    };
    for (const Case& c : {Case{10, 0.5f, 0.1f}, Case{0, 0.5f, 0.5f}, Case{10, 0.05f, 0.05f}, Case{-10, 0.5f, 0.5f}})
    {
        game.minFPS = c.minFPS;
        Frame(c.measured);
        EXPECT_FLOAT_EQ(scene.realElapsedTime, c.counted) << "minimum rate " << c.minFPS;
        EXPECT_FLOAT_EQ(scene.elapsedTime, c.counted) << "minimum rate " << c.minFPS;
    }
}

TEST_F(RuntimeSceneTime, TimeScaleSpeedsGameTimeAndRunningTimers)
{
    scene.timers.emplace_back("running");
    scene.timers.emplace_back("paused");
    scene.timers[1].paused = true;
    scene.timeScale = 2;

    Frame(0.02f);
    Frame(0.02f);

    EXPECT_FLOAT_EQ(scene.realElapsedTime, 0.02f);
    EXPECT_FLOAT_EQ(scene.elapsedTime, 0.04f);
    EXPECT_FLOAT_EQ(scene.timeFromStart, 0.08f);
    EXPECT_FLOAT_EQ(scene.timers[0].time, 0.08f);
    EXPECT_EQ(scene.timers[1].time, 0);
}

TEST_F(RuntimeSceneTime, PauseTimeIsRemovedFromTheNextFrameOnly)
{
    scene.pauseTime = 3;
    Frame(3.02f);
    EXPECT_NEAR(scene.realElapsedTime, 0.02f, 1e-6);
    EXPECT_EQ(scene.pauseTime, 0);

    Frame(0.03f);
    EXPECT_FLOAT_EQ(scene.realElapsedTime, 0.03f);
}

TEST_F(RuntimeSceneTime, PauseLongerThanTheFrameDoesNotTurnTimeBack)
{
    scene.pauseTime = 1;
    Frame(0.5f);
    EXPECT_EQ(scene.realElapsedTime, 0);
    EXPECT_EQ(scene.timeFromStart, 0);
}

TEST_F(RuntimeSceneTime, WithoutAFixedDurationRealFramesAreMeasured)
{
    scene.UpdateTime();
    scene.UpdateTime();
    EXPECT_GE(scene.realElapsedTime, 0);
    EXPECT_LE(scene.realElapsedTime, 0.1f);
}

// A blocking action measures itself on the frame clock: with fixed frames its real duration must
// not leak into game time, or tests of time-based rules would depend on the machine's speed.
TEST_F(RuntimeSceneTime, WithAFixedDurationTimeMovesByWholeFramesOnly)
{
    Frame(0.02f);
    const double start = scene.frameClock.Now();
    // Until a measuring clock sees real time go by, as it would during a blocking action.
    const FrameClock measuring;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (measuring.Now() < 0.03 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_GE(measuring.Now(), 0.03);
    EXPECT_EQ(scene.frameClock.Now(), start);
    Frame(0.02f);
    EXPECT_FLOAT_EQ(scene.realElapsedTime, 0.02f);
    EXPECT_DOUBLE_EQ(scene.frameClock.Now(), start + 0.02f);
}

TEST_F(RuntimeSceneTime, DeletedInstancesGoAtOnceAndTheOthersKeepTheirOrder)
{
    for (const char* name : {"A", "B", "C", "D"})
        scene.objects.push_back(NewInstance(name));
    scene.objects[1]->SetName("");
    scene.objects[3]->SetName("");

    scene.GestionObjets();

    ASSERT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(scene.objects[0]->GetName(), "A");
    EXPECT_EQ(scene.objects[1]->GetName(), "C");
}

TEST_F(RuntimeSceneTime, WithoutAWindowNoEventsAndNoMouseAreRead)
{
    scene.mouseX = 7;
    scene.ManageRenderTargetEvents();
    scene.UpdateMousePos();
    EXPECT_TRUE(scene.running);
    EXPECT_EQ(scene.mouseX, 7);
}

// A game resumed after a pause: the restarted clock counts the frame under way as one ordinary
// frame, whatever the pause lasted.
TEST(FrameClock, RestartCountsTheFrameUnderWayAsAlreadyElapsed)
{
    FrameClock clock;
    clock.Advance(1);
    clock.NextFrame();
    clock.Advance(30); // the pause
    clock.Restart(0.02);
    clock.Advance(0.005);
    EXPECT_NEAR(clock.NextFrame(), 0.025, 1e-9);
    clock.Restart();
    EXPECT_EQ(clock.NextFrame(), 0);

    FrameClock fixed;
    fixed.SetFixedFrameDuration(0.02f);
    fixed.NextFrame();
    const double now = fixed.Now();
    fixed.Restart(5);
    EXPECT_EQ(fixed.Now(), now);
    EXPECT_FLOAT_EQ(fixed.NextFrame(), 0.02f);
}
