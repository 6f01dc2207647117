/*
 * Stores an animation's directions and bounds access by directionsNumber, not by the vector's
 * size. Both look-ups go through UsableIndex, while SetDirection checks its index itself and
 * ignores typeNormal.
 */
#include "model/Animation.h"

const Direction Animation::badDirection;

void Animation::SetDirectionsNumber(unsigned count)
{
    directionsNumber = count;
    // Going from 8 to 4 keeps directions 4 to 7 stored; they reappear unchanged if the count grows
    // again.
    if (directions.size() < count)
        directions.resize(count);
}

// The index of the direction a look-up answers with, -1 when none.
int Animation::UsableIndex(int index) const
{
    if (!typeNormal)
        index = 0;
    return index >= 0 && static_cast<unsigned>(index) < directionsNumber ? index : -1;
}

const Direction& Animation::GetDirection(int index) const
{
    const int usable = UsableIndex(index);
    return usable >= 0 ? directions[usable] : badDirection;
}

Direction* Animation::GetDirectionToModify(int index)
{
    const int usable = UsableIndex(index);
    return usable >= 0 ? &directions[usable] : nullptr;
}

void Animation::SetDirection(const Direction& direction, unsigned index)
{
    if (index < directionsNumber)
        directions[index] = direction;
}
