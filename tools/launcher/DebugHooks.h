#ifndef ORVANE_LAUNCHER_DEBUGHOOKS_H
#define ORVANE_LAUNCHER_DEBUGHOOKS_H

#include "launcher/DebugWindow.h"
#include "launcher/OverlayPanels.h"
#include "player/PlayGame.h"

#include <SFML/System/Clock.hpp>

#include <string>
#include <vector>

// Plays a game with the debug keys and the overlay (see DebugWindow) over the window the hooks
// beneath make. The overlay's panels: the scene's state, the instances looked at, the messages,
// and where the frame goes. With the overlay hidden a frame costs only the keys' test on each
// event, the pause's test and a clock reading; shown, the profiler samples the events.
class DebugHooks : public PlayHooksWrapper
{
public:
    // The log keeps its latest lines for the overlay from now on.
    explicit DebugHooks(std::unique_ptr<PlayHooks> inner);

    std::unique_ptr<SceneWindow> MakeWindow(sf::RenderWindow& window, const Game& game) override;
    bool BeforeFrame(GameRunner& runner) override;
    void AfterFrame(GameRunner& runner) override;

    // What --watch says, shown atop the messages (UTF-8 lines); empty to show nothing.
    void SetWatchLines(std::vector<std::string> lines) { state.watchLines = std::move(lines); }

protected:
    OverlayState state;

private:
    // While paused: whether a frame plays now.
    bool Resumes(GameRunner& runner);
    void SampleWhileShown(GameRunner& runner);

    OverlayPanels overlay;
    DebugWindow* window = nullptr; // made by MakeWindow, owned by the play
    sf::Clock clock;
};

#endif
