#ifndef ORVANE_MODEL_ANIMATION_H
#define ORVANE_MODEL_ANIMATION_H

#include "model/Direction.h"

#include <vector>

// An animation: up to 8 directions, or one direction turned by the object's angle.
class Animation
{
public:
    Animation() = default;
    Animation(const Animation&) = default;
    Animation(Animation&&) = default;
    Animation& operator=(const Animation&) = default;
    Animation& operator=(Animation&&) = default;
    virtual ~Animation() = default;

    // Returned by GetDirection for a direction that does not exist.
    static const Direction badDirection;

    unsigned GetDirectionsNumber() const { return directionsNumber; }
    // Makes directions 0 to count - 1 usable; the list of directions never shrinks.
    void SetDirectionsNumber(unsigned count);

    // A rotating animation always answers with its direction 0. When the direction does not exist,
    // GetDirection gives the fallback direction, GetDirectionToModify nothing to change.
    const Direction& GetDirection(int index) const;
    Direction* GetDirectionToModify(int index);
    // Copies loop, time between frames and sprites into a usable direction; ignored otherwise.
    void SetDirection(const Direction& direction, unsigned index);

    bool typeNormal = true; // false: a rotating animation

private:
    int UsableIndex(int index) const;

    unsigned directionsNumber = 0;
    std::vector<Direction> directions; // at least directionsNumber of them
};

#endif
