/*
 * Turns frame end times into a rate and a frame duration, and holds the small text and drawing
 * helpers that work apart from it.
 */
#include "launcher/DebugOverlay.h"

#include "diagnostics/Latin1.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <cstdio>

namespace
{
constexpr double measuringWindow = 0.5; // seconds
} // namespace

void FrameRate::FrameEnded(double now)
{
    // This frame's end only opens the window, so it isn't counted itself.
    if (windowStart < 0)
    {
        windowStart = now;
        frames = 0;
        return;
    }
    ++frames;
    const double elapsed = now - windowStart;
    if (elapsed < measuringWindow)
        return;
    // With a window opened at 10.0, 30 more frames ending at 10.5 give 60 per second and 16.7 ms.
    framesPerSecond = static_cast<float>(frames / elapsed);
    frameMilliseconds = static_cast<float>(1000 * elapsed / frames);
    windowStart = now;
    frames = 0;
}

std::string Shown(const std::string& latin1)
{
    // A Latin-1 character is one byte, so cutting before the conversion can't split one.
    return Latin1ToUtf8(latin1.substr(0, overlayTextCharacters));
}

std::string Formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

sf::View PixelView(const sf::RenderTarget& target)
{
    const sf::Vector2f size(target.getSize());
    return sf::View(sf::FloatRect(0, 0, size.x, size.y));
}

void DrawRectangle(sf::RenderTarget& target, const sf::FloatRect& area, sf::Color colour)
{
    sf::RectangleShape shape({area.width, area.height});
    shape.setPosition(area.left, area.top);
    shape.setFillColor(colour);
    target.draw(shape);
}
