#ifndef ORVANE_RUNTIME_COLLISIONS_H
#define ORVANE_RUNTIME_COLLISIONS_H

#include <SFML/Config.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf
{
class Image;
class Sprite;
} // namespace sf
class RuntimeObject;

// An axis-aligned box of whole scene pixels; right and bottom are excluded.
struct CollisionBox
{
    int left;
    int top;
    int right;
    int bottom;
};

bool Intersects(const CollisionBox& a, const CollisionBox& b);

// Turns a point around (0, 0) by an angle in degrees, counter-clockwise on screen.
sf::Vector2f RotatePoint(const sf::Vector2f& point, float angle);

// The box around the sprite as drawn: position, origin, scale and rotation included.
CollisionBox GetAABB(const sf::Sprite& drawable);

// What the pixel test reads of an object: its drawable as placed, and the pixels of its image
// (null for a sprite bound to no image: no pixel is solid).
struct PlacedSprite
{
    const sf::Sprite& drawable;
    const sf::Image* pixels;
};

// The current sprite of the object, refreshed first when needed.
PlacedSprite PlacedSpriteOf(RuntimeObject& object);

// True when the boxes meet and, unless alphaLimit is 0, some whole scene point is covered by a
// pixel of each image whose alpha exceeds alphaLimit. The first row and column of an image are not
// tested. The cost is bounded by the sizes of the images, however far they are scaled, except for
// turned sprites scaled far beyond their size, whose overlap is then sampled on a coarser grid of
// whole points (a collision found is always real; one thinner than that grid may be missed).
bool PixelPerfectTest(const PlacedSprite& first, const PlacedSprite& second, sf::Uint8 alphaLimit);

// The current sprites of the objects overlap, by their pixels or only by their boxes. Hidden
// objects and layers are not considered: they still collide.
bool CheckCollision(RuntimeObject& a, RuntimeObject& b);
bool CheckCollisionNP(RuntimeObject& a, RuntimeObject& b);

#endif
