#ifndef ORVANE_RUNTIME_VIEWMAPPING_H
#define ORVANE_RUNTIME_VIEWMAPPING_H

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf
{
class View;
}

// A point of the world, in double so that whole pixels come back whole.
struct WorldPoint
{
    double x;
    double y;
};

// The window pixels a view draws into, rounded as the graphics library rounds them for drawing.
sf::IntRect ViewportPixels(const sf::View& view, sf::Vector2u windowSize);

// The world point a view draws at that window pixel: the inverse of drawing, from the view's
// centre, size, rotation and viewport. Computed in double, so that an unmoved, unzoomed and
// unturned view gives every whole pixel back exactly (the library's float inverse gives 89.99999
// for 90). A view of no size or no viewport gives points that are not finite.
WorldPoint PixelToWorld(const sf::View& view, sf::Vector2u windowSize, double pixelX, double pixelY);

#endif
