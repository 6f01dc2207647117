#include "launcher/DebugHooks.h"

#include "diagnostics/Log.h"
#include "player/GameRunner.h"

namespace
{
// How long the frame after a pause lasts for the game: as long as the last frame played, so that
// the pause itself never counts; a sixtieth of a second when none was measured.
double OrdinaryFrame(const GameRunner& runner)
{
    return runner.LastFrameTime() > 0 ? runner.LastFrameTime() : 1.0 / 60;
}
} // namespace

DebugHooks::DebugHooks()
{
    KeepRecentLogLines(overlayMessageCount);
}

std::unique_ptr<SceneWindow> DebugHooks::MakeWindow(sf::RenderWindow& realWindow, const Game& game)
{
    runner = nullptr;
    auto made = std::make_unique<DebugWindow>(PlayHooks::MakeWindow(realWindow, game), realWindow, controls,
                                              [this] { return Describe(); });
    window = made.get();
    return made;
}

bool DebugHooks::BeforeFrame(GameRunner& current)
{
    runner = &current;
    if (!controls.paused)
        return true;
    if (!controls.stepAsked)
    {
        if (!window->ShowPaused())
        {
            current.SetRunning(false);
            return false;
        }
        if (controls.paused && !controls.stepAsked)
            return false;
    }
    // A step, or the end of the pause.
    controls.stepAsked = false;
    current.CurrentScene().frameClock.Restart(OrdinaryFrame(current));
    frameRate.Restart();
    return true;
}

void DebugHooks::AfterFrame(GameRunner&)
{
    frameRate.FrameEnded(clock.getElapsedTime().asMicroseconds() / 1e6);
}

OverlayText DebugHooks::Describe() const
{
    if (!runner)
        return {};
    const RuntimeScene& scene = runner->CurrentScene();
    return {StateLines(scene, runner->SceneIndex(), frameRate, controls.paused),
            MessageLines(checkerLines, scene.errors, RecentLogLines())};
}
