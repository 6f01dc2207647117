#include "launcher/DebugHooks.h"

#include "diagnostics/Log.h"
#include "launcher/InstancesPanel.h"
#include "launcher/MessagesPanel.h"
#include "launcher/StatePanel.h"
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

DebugHooks::DebugHooks(std::unique_ptr<PlayHooks> inner) : PlayHooksWrapper(std::move(inner))
{
    KeepRecentLogLines(overlayMessageCount);
    overlay.Add(std::make_unique<StatePanel>(state));
    overlay.Add(std::make_unique<InstancesPanel>(state));
    overlay.Add(std::make_unique<MessagesPanel>(state));
}

std::unique_ptr<SceneWindow> DebugHooks::MakeWindow(sf::RenderWindow& realWindow, const Game& game)
{
    state.runner = nullptr;
    auto made = std::make_unique<DebugWindow>(inner->MakeWindow(realWindow, game), state.controls, overlay);
    window = made.get();
    return made;
}

bool DebugHooks::BeforeFrame(GameRunner& current)
{
    state.runner = &current;
    if (state.controls.paused && !Resumes(current))
        return false;
    return inner->BeforeFrame(current);
}

// A frame plays for a step, at the end of the pause, or when the window was closed (the frame then
// reads the close, and the game ends as it would have unpaused). It lasts as an ordinary frame:
// the pause itself never counts.
bool DebugHooks::Resumes(GameRunner& current)
{
    DebugControls& controls = state.controls;
    const bool closed = !controls.stepAsked && !window->ShowPaused();
    if (!closed && controls.paused && !controls.stepAsked)
        return false;
    controls.stepAsked = false;
    current.CurrentScene().frameClock.Restart(OrdinaryFrame(current));
    state.frameRate.Restart();
    return true;
}

void DebugHooks::AfterFrame(GameRunner& current)
{
    state.frameRate.FrameEnded(clock.getElapsedTime().asMicroseconds() / 1e6);
    inner->AfterFrame(current);
}
