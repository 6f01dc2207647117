#ifndef ORVANE_MODEL_DIRECTION_H
#define ORVANE_MODEL_DIRECTION_H

#include "model/Sprite.h"

#include <vector>

// The sprites of one direction of an animation, shown one after the other.
class Direction
{
public:
    Direction() = default;
    Direction(const Direction&) = default;
    Direction(Direction&&) = default;
    Direction& operator=(const Direction&) = default;
    Direction& operator=(Direction&&) = default;
    virtual ~Direction() = default;

    // Returned by GetSprite for a sprite that does not exist.
    static const Sprite badSprite;

    void SetLoop(bool value) { loop = value; }
    void SetTimeBetweenFrames(float seconds) { timeBetweenFrames = seconds; }

    // The sprite at that index. When there is none, after a message: GetSprite gives the fallback
    // sprite, ModSprite nothing to change.
    const Sprite& GetSprite(int index) const;
    Sprite* ModSprite(int index);
    void AddSprite(const Sprite& sprite) { sprites.push_back(sprite); }

    bool loop = false;
    float timeBetweenFrames = 1.0f; // seconds
    std::vector<Sprite> sprites;
};

#endif
