#ifndef ORVANE_LAUNCHER_DEBUGOVERLAY_H
#define ORVANE_LAUNCHER_DEBUGOVERLAY_H

#include <SFML/Graphics/View.hpp>

#include <string>
#include <vector>

namespace sf
{
class RenderTarget;
}
class ErrorReport;
class RuntimeScene;

// The most error-report messages and log lines the overlay shows, the latest ones.
constexpr std::size_t overlayMessageCount = 20;
// The most characters of one game text (a name, a variable's text, a message) the overlay shows:
// more than any panel line holds.
constexpr std::size_t overlayTextCharacters = 400;

// The frame rate of a game, measured over the frames played in about half a second.
class FrameRate
{
public:
    // Once per frame played, with the time it ended, in seconds.
    void FrameEnded(double now);
    // Measuring starts again at the next frame, as after a pause that must not count.
    void Restart() { windowStart = -1; }

    float FramesPerSecond() const { return framesPerSecond; }
    float FrameMilliseconds() const { return frameMilliseconds; }

private:
    double windowStart = -1;
    int frames = 0;
    float framesPerSecond = 0;
    float frameMilliseconds = 0;
};

// What the overlay shows, UTF-8 lines in two panels: the game's state, and the messages.
struct OverlayText
{
    std::vector<std::string> state;
    std::vector<std::string> messages;
};

// The state panel: frame rate and time (or the pause), the scene, its instances counted by
// object name, the scene's and the game's variables, the timers, and the debug keys.
std::vector<std::string> StateLines(const RuntimeScene& scene, int sceneIndex, const FrameRate& rate, bool paused);

// The messages panel: what the checker said (UTF-8 lines, empty when it has nothing to say), then
// the latest error-report messages of the scene and the latest log lines (Latin-1).
std::vector<std::string> MessageLines(const std::vector<std::string>& checkerLines, const ErrorReport& errors,
                                      const std::vector<std::string>& logLines);

// A view of the target's own pixels, one unit a pixel, whatever the game's cameras show.
sf::View PixelView(const sf::RenderTarget& target);

// Draws the panels over what the target holds, in its own pixels whatever its view (which it
// leaves as it found it), in the default font. Lines too wide are cut, lines past the bottom are
// left out.
void DrawOverlay(sf::RenderTarget& target, const OverlayText& text);

#endif
