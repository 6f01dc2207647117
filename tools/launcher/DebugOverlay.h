#ifndef ORVANE_LAUNCHER_DEBUGOVERLAY_H
#define ORVANE_LAUNCHER_DEBUGOVERLAY_H

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>

#include <string>

namespace sf
{
class RenderTarget;
}

// What the overlay's panels share: the frame rate, the text of the game as they show it, and the
// view they are drawn through and the boxes they fill in it (the player's menu draws with these too).

// The most log lines the overlay keeps to show, the latest ones.
constexpr std::size_t overlayMessageCount = 100;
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

// A game text (Latin-1) as a panel shows it, UTF-8: only its start, the most any panel line can
// show, is converted, however long the text.
std::string Shown(const std::string& latin1);

// A number through a printf format ("%.2f s").
std::string Formatted(const char* format, double value);

// A view of the target's own pixels, one unit a pixel, whatever the game's cameras show.
sf::View PixelView(const sf::RenderTarget& target);

// Fills the area, in the target's current view, with the colour.
void DrawRectangle(sf::RenderTarget& target, const sf::FloatRect& area, sf::Color colour);

#endif
