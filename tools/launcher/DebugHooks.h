#ifndef ORVANE_LAUNCHER_DEBUGHOOKS_H
#define ORVANE_LAUNCHER_DEBUGHOOKS_H

#include "launcher/DebugOverlay.h"
#include "launcher/DebugWindow.h"
#include "player/PlayGame.h"

#include <SFML/System/Clock.hpp>

#include <string>
#include <vector>

// Plays a game with the debug keys and the overlay (see DebugWindow) over the window the hooks
// beneath make. With the overlay hidden a frame costs only the keys' test on each event, the
// pause's test and a clock reading; shown, the profiler samples the frames for its frame panel.
class DebugHooks : public PlayHooksWrapper
{
public:
    // The log keeps its latest lines for the overlay from now on.
    explicit DebugHooks(std::unique_ptr<PlayHooks> inner);

    std::unique_ptr<SceneWindow> MakeWindow(sf::RenderWindow& window, const Game& game) override;
    bool BeforeFrame(GameRunner& runner) override;
    void AfterFrame(GameRunner& runner) override;

    // What the checker said, shown above the messages; empty to show nothing.
    void SetCheckerLines(std::vector<std::string> lines) { checkerLines = std::move(lines); }

protected:
    DebugControls controls;

private:
    // While paused: whether a frame plays now.
    bool Resumes(GameRunner& runner);
    void SampleWhileShown(GameRunner& runner);
    OverlayText Describe() const;

    DebugWindow* window = nullptr;      // made by MakeWindow, owned by the play
    const GameRunner* runner = nullptr; // the one of the frame under way
    sf::Clock clock;
    FrameRate frameRate;
    std::vector<std::string> checkerLines;
};

#endif
