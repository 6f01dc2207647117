#include "runtime/Collisions.h"

#include "model/Object.h"

#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>

namespace
{
// Cuts towards zero; coordinates far off any screen are bounded instead of overflowing.
int Truncate(float value)
{
    if (std::isnan(value))
        return 0;
    const float bound = 1e9f;
    return static_cast<int>(std::max(-bound, std::min(value, bound)));
}

CollisionBox Intersection(const CollisionBox& a, const CollisionBox& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Where a scene point falls in the sprite's image, inside its sub-rectangle but off its first
// row and column.
bool LocalPointInImage(const sf::Vector2f& local, const sf::IntRect& rectangle)
{
    return local.x > 0 && local.y > 0 && local.x < rectangle.width && local.y < rectangle.height;
}

bool IsSolid(const Sprite& sprite, const sf::Vector2f& local, sf::Uint8 alphaLimit)
{
    if (!sprite.imagePixels)
        return false;
    const sf::IntRect rectangle = sprite.renderSprite.getTextureRect();
    const long long x = rectangle.left + static_cast<long long>(local.x);
    const long long y = rectangle.top + static_cast<long long>(local.y);
    // A sub-rectangle reaching past the image reads nothing there.
    const sf::Vector2u size = sprite.imagePixels->getSize();
    if (x < 0 || y < 0 || x >= size.x || y >= size.y)
        return false;
    return sprite.imagePixels->getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > alphaLimit;
}
} // namespace

bool Intersects(const CollisionBox& a, const CollisionBox& b)
{
    const CollisionBox common = Intersection(a, b);
    return common.left < common.right && common.top < common.bottom;
}

sf::Vector2f RotatePoint(const sf::Vector2f& point, float angle)
{
    const double radians = angle * 0.017453292519943295;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return sf::Vector2f(static_cast<float>(point.x * cosine + point.y * sine),
                        static_cast<float>(point.y * cosine - point.x * sine));
}

CollisionBox GetAABB(const sf::Sprite& drawable)
{
    const sf::Vector2f corner = drawable.getTransform().transformPoint(0, 0);
    const sf::IntRect rectangle = drawable.getTextureRect();
    const float width = rectangle.width * drawable.getScale().x;
    const float height = rectangle.height * drawable.getScale().y;

    const float angle = drawable.getRotation();
    if (angle == 0)
        return {Truncate(corner.x), Truncate(corner.y), Truncate(corner.x + width), Truncate(corner.y + height)};

    // SFML turns clockwise on screen, RotatePoint the other way.
    const sf::Vector2f turned[] = {sf::Vector2f(0, 0), RotatePoint(sf::Vector2f(width, 0), -angle),
                                   RotatePoint(sf::Vector2f(width, height), -angle),
                                   RotatePoint(sf::Vector2f(0, height), -angle)};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const sf::Vector2f& point : turned)
    {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    const int x = Truncate(corner.x);
    const int y = Truncate(corner.y);
    return {Truncate(minX) + x, Truncate(minY) + y, Truncate(maxX) + x, Truncate(maxY) + y};
}

bool PixelPerfectTest(const Sprite& first, const Sprite& second, sf::Uint8 alphaLimit)
{
    const CollisionBox firstBox = GetAABB(first.renderSprite);
    const CollisionBox secondBox = GetAABB(second.renderSprite);
    if (!Intersects(firstBox, secondBox))
        return false;
    if (alphaLimit == 0)
        return true;

    const sf::Transform& toFirst = first.renderSprite.getInverseTransform();
    const sf::Transform& toSecond = second.renderSprite.getInverseTransform();
    const sf::IntRect firstRectangle = first.renderSprite.getTextureRect();
    const sf::IntRect secondRectangle = second.renderSprite.getTextureRect();

    const CollisionBox common = Intersection(firstBox, secondBox);
    for (long long x = common.left; x < common.right; ++x)
        for (long long y = common.top; y < common.bottom; ++y)
        {
            const sf::Vector2f inFirst = toFirst.transformPoint(static_cast<float>(x), static_cast<float>(y));
            const sf::Vector2f inSecond = toSecond.transformPoint(static_cast<float>(x), static_cast<float>(y));
            if (LocalPointInImage(inFirst, firstRectangle) && LocalPointInImage(inSecond, secondRectangle) &&
                IsSolid(first, inFirst, alphaLimit) && IsSolid(second, inSecond, alphaLimit))
                return true;
        }
    return false;
}

bool CheckCollision(Object& a, Object& b)
{
    const Sprite& first = a.GetCurrentSpriteDatas();
    return PixelPerfectTest(first, b.GetCurrentSpriteDatas(), 1);
}

bool CheckCollisionNP(Object& a, Object& b)
{
    const CollisionBox first = GetAABB(a.GetCurrentSprite());
    return Intersects(first, GetAABB(b.GetCurrentSprite()));
}
