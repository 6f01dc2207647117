#include "runtime/ViewMapping.h"

#include <SFML/Graphics/View.hpp>

#include <cmath>

sf::IntRect ViewportPixels(const sf::View& view, sf::Vector2u windowSize)
{
    const float width = static_cast<float>(windowSize.x);
    const float height = static_cast<float>(windowSize.y);
    const sf::FloatRect& ratio = view.getViewport();
    // Rounded as the graphics library rounds a viewport: half up, then toward zero.
    const auto pixels = [](float length) { return static_cast<int>(std::trunc(0.5f + length)); };
    return sf::IntRect(pixels(width * ratio.left), pixels(height * ratio.top), pixels(width * ratio.width),
                       pixels(height * ratio.height));
}

WorldPoint PixelToWorld(const sf::View& view, sf::Vector2u windowSize, double pixelX, double pixelY)
{
    const sf::IntRect viewport = ViewportPixels(view, windowSize);
    const sf::Vector2f size = view.getSize();
    const sf::Vector2f centre = view.getCenter();

    // Offset from the view's centre along the turned axes of the view. Multiplying before
    // dividing keeps whole pixels whole when the view and its viewport have the same size.
    const double along = (pixelX - viewport.left) * size.x / viewport.width - size.x / 2.0;
    const double across = (pixelY - viewport.top) * size.y / viewport.height - size.y / 2.0;

    // The view shows the world turned by its rotation, clockwise on screen: turn the offset back.
    const double radians = view.getRotation() * (3.14159265358979323846 / 180);
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {centre.x + along * cosine - across * sine, centre.y + along * sine + across * cosine};
}
