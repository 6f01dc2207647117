#include "launcher/DebugHooks.h"

#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "launcher/FramePanel.h"
#include "launcher/InstancesPanel.h"
#include "launcher/MessagesPanel.h"
#include "launcher/PauseClock.h"
#include "launcher/StatePanel.h"
#include "player/GameRunner.h"

DebugHooks::DebugHooks(std::unique_ptr<PlayHooks> inner) : PlayHooksWrapper(std::move(inner))
{
    KeepRecentLogLines(overlayMessageCount);
    overlay.Add(std::make_unique<StatePanel>(state));
    overlay.Add(std::make_unique<InstancesPanel>(state));
    overlay.Add(std::make_unique<MessagesPanel>(state));
    overlay.Add(std::make_unique<FramePanel>(state));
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
    SampleWhileShown(current);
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
    PlayOnAfterPause(current);
    state.frameRate.Restart();
    return true;
}

// The profiler samples only while the overlay shows what it took, from the frame it appeared on.
void DebugHooks::SampleWhileShown(GameRunner& current)
{
    if (state.controls.overlayShown && !CProfileManager::IsSampling())
        current.CurrentScene().eventsProfile.Clear();
    CProfileManager::SetSampling(state.controls.overlayShown);
}

void DebugHooks::AfterFrame(GameRunner& current)
{
    state.frameRate.FrameEnded(clock.getElapsedTime().asMicroseconds() / 1e6);
    inner->AfterFrame(current);
}
