#include "launcher/DebugHooks.h"

#include "diagnostics/Log.h"
#include "launcher/PauseClock.h"
#include "player/GameRunner.h"

DebugHooks::DebugHooks(std::unique_ptr<PlayHooks> inner) : PlayHooksWrapper(std::move(inner))
{
    KeepRecentLogLines(overlayMessageCount);
}

std::unique_ptr<SceneWindow> DebugHooks::MakeWindow(sf::RenderWindow& realWindow, const Game& game)
{
    runner = nullptr;
    auto made =
        std::make_unique<DebugWindow>(inner->MakeWindow(realWindow, game), controls, [this] { return Describe(); });
    window = made.get();
    return made;
}

bool DebugHooks::BeforeFrame(GameRunner& current)
{
    runner = &current;
    if (controls.paused && !Resumes(current))
        return false;
    return inner->BeforeFrame(current);
}

// A frame plays for a step, at the end of the pause, or when the window was closed (the frame then
// reads the close, and the game ends as it would have unpaused). It lasts as an ordinary frame:
// the pause itself never counts.
bool DebugHooks::Resumes(GameRunner& current)
{
    const bool closed = !controls.stepAsked && !window->ShowPaused();
    if (!closed && controls.paused && !controls.stepAsked)
        return false;
    controls.stepAsked = false;
    PlayOnAfterPause(current);
    frameRate.Restart();
    return true;
}

void DebugHooks::AfterFrame(GameRunner& current)
{
    frameRate.FrameEnded(clock.getElapsedTime().asMicroseconds() / 1e6);
    inner->AfterFrame(current);
}

OverlayText DebugHooks::Describe() const
{
    if (!runner)
        return {};
    const RuntimeScene& scene = runner->CurrentScene();
    return {StateLines(scene, runner->SceneIndex(), frameRate, controls.paused),
            MessageLines(checkerLines, scene.errors, RecentLogLines())};
}
