#ifndef ORVANE_RUNTIME_COLLISIONS_H
#define ORVANE_RUNTIME_COLLISIONS_H

#include <SFML/Config.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf
{
class Sprite;
}
class Object;
class Sprite;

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

// True when the boxes meet and, unless alphaLimit is 0, some scene point is covered by a pixel of
// each image whose alpha exceeds alphaLimit. The first row and column of an image are not tested.
bool PixelPerfectTest(const Sprite& first, const Sprite& second, sf::Uint8 alphaLimit);

// The current sprites of the objects overlap, by their pixels or only by their boxes. Hidden
// objects and layers are not considered: they still collide.
bool CheckCollision(Object& a, Object& b);
bool CheckCollisionNP(Object& a, Object& b);

#endif
