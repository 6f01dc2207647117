// What a live object does over time: forces, animation stepping, and the placement of the
// drawable of its current sprite.
#include "runtime/RuntimeObject.h"

#include <algorithm>
#include <cmath>

namespace
{
float SumOfForces(const std::vector<Force>& forces, const Force& bounceForce, float (Force::*component)() const)
{
    float total = 0;
    for (const Force& force : forces)
        total += (force.*component)();
    return total + (bounceForce.*component)();
}

// Loses (1 - clearing) of the length per second; a clearing of 0 lasts exactly one frame.
void Damp(Force& force, float seconds)
{
    const float length = force.GetLength();
    force.SetLength(length - length * (1 - force.GetClearing()) * seconds);
    if (force.GetClearing() == 0)
        force.SetLength(0);
}

// How many sprites a direction moves on once its time between frames is exceeded.
int SpritesToAdvance(float elapsed, const Direction& direction)
{
    if (direction.timeBetweenFrames == 0)
        return 1;
    const double steps = std::trunc(static_cast<double>(elapsed / direction.timeBetweenFrames));
    // Jumping past the last sprite by any amount ends the same way; the bound keeps it an int.
    const double bound = static_cast<double>(direction.sprites.size()) + 1;
    return static_cast<int>(std::max(-bound, std::min(steps, bound)));
}

sf::Uint8 LowByte(unsigned value)
{
    return static_cast<sf::Uint8>(value & 0xFF);
}

// Drawables are placed on the main thread only.
std::uint64_t lastPlacementStamp = 0;
} // namespace

float RuntimeObject::TotalForceX() const
{
    return SumOfForces(forces, bounceForce, &Force::GetX);
}

float RuntimeObject::TotalForceY() const
{
    return SumOfForces(forces, bounceForce, &Force::GetY);
}

sf::Vector2f RuntimeObject::TotalForce() const
{
    // Summed in the order of TotalForceX and TotalForceY, to the same bits.
    sf::Vector2f total;
    for (const Force& force : forces)
        total += sf::Vector2f(force.GetX(), force.GetY());
    return total + sf::Vector2f(bounceForce.GetX(), bounceForce.GetY());
}

float RuntimeObject::TotalForceLength() const
{
    Force total;
    total.SetX(TotalForceX());
    total.SetY(TotalForceY());
    return total.GetLength();
}

float RuntimeObject::TotalForceAngle() const
{
    Force total;
    total.SetX(TotalForceX());
    total.SetY(TotalForceY());
    return total.GetAngle();
}

bool RuntimeObject::UpdateForce(float seconds)
{
    Damp(bounceForce, seconds);
    for (Force& force : forces)
        Damp(force, seconds);
    // A fading force stays until its length is exactly 0; the bounce force is never removed.
    forces.erase(
        std::remove_if(forces.begin(), forces.end(), [](const Force& force) { return force.GetLength() == 0; }),
        forces.end());
    return true;
}

void RuntimeObject::MoveByForces(float seconds)
{
    const sf::Vector2f force = TotalForce();
    SetX(x + force.x * seconds);
    SetY(y + force.y * seconds);
}

void RuntimeObject::UpdateTime(float seconds)
{
    if (animationPaused)
        return;

    timeElapsedOnCurrentSprite += seconds;
    const Direction& current = GetAnimation(animation).GetDirection(direction);
    const int before = sprite;
    if (timeElapsedOnCurrentSprite > current.timeBetweenFrames)
    {
        sprite += SpritesToAdvance(timeElapsedOnCurrentSprite, current);
        timeElapsedOnCurrentSprite = 0; // the remainder is dropped
    }

    const std::size_t count = current.sprites.size();
    if (static_cast<unsigned>(sprite) >= count)
        sprite = current.loop || count == 0 ? 0 : static_cast<int>(count) - 1;
    // A sprite that stays needs no new drawable.
    lookChanged = lookChanged || sprite != before;
}

void RuntimeObject::UpdateCurrentSprite()
{
    FindCurrentSpriteDatas();
    const Sprite& current = *currentSpriteDatas;
    // The sprite's image and sub-rectangle, unturned and at its origin, then placed.
    drawable = current.renderSprite;

    drawable.setScale(scaleX, scaleY);
    drawable.setColor(sf::Color(LowByte(colorR), LowByte(colorG), LowByte(colorB), static_cast<sf::Uint8>(opacity)));
    PlaceDrawable();
}

void RuntimeObject::PlaceDrawable()
{
    const Sprite& current = *currentSpriteDatas;
    moved = false;
    placementStamp = ++lastPlacementStamp;
    // A scaled image stays centred on where the unscaled one would be.
    const sf::IntRect rectangle = drawable.getTextureRect();
    const float left = x - current.origine.x + rectangle.width * (1 - scaleX) * 0.5f;
    const float top = y - current.origine.y + rectangle.height * (1 - scaleY) * 0.5f;

    const bool rotating = animation < GetAnimationsNumber() && !GetAnimation(animation).typeNormal;
    if (!rotating)
    {
        drawable.setPosition(left, top);
        return;
    }
    // Turns around the centre point. SFML turns clockwise on screen, as object angles grow.
    drawable.setOrigin(static_cast<float>(current.centre.x), static_cast<float>(current.centre.y));
    drawable.setPosition(current.centre.x * scaleX + left, current.centre.y * scaleY + top);
    drawable.setRotation(static_cast<float>(direction));
}

float RuntimeObject::GetSpriteX()
{
    return x - GetCurrentSpriteDatas().origine.x;
}

float RuntimeObject::GetSpriteY()
{
    return y - GetCurrentSpriteDatas().origine.y;
}

float RuntimeObject::GetCenterX()
{
    return GetCurrentSpriteDatas().centre.x * scaleX;
}

float RuntimeObject::GetCenterY()
{
    return GetCurrentSpriteDatas().centre.y * scaleY;
}

float RuntimeObject::GetWidth()
{
    const sf::Sprite& drawable = GetCurrentSprite();
    return drawable.getTextureRect().width * drawable.getScale().x;
}

float RuntimeObject::GetHeight()
{
    const sf::Sprite& drawable = GetCurrentSprite();
    return drawable.getTextureRect().height * drawable.getScale().y;
}
