/*
 * Builds animations from the bottom up: default sprites fill a direction, and directions fill an
 * animation whose number of directions is set first. One helper leaves typeNormal as constructed
 * and takes any number of directions; the other clears it and has a single direction.
 */
#ifndef ORVANE_TESTS_MODEL_ANIMATIONTREES_H
#define ORVANE_TESTS_MODEL_ANIMATIONTREES_H

// Animations of sprites without images, for the records of models and the instances made of them.

#include "model/Animation.h"

inline Direction DirectionWithSprites(int count)
{
    Direction direction;
    for (int i = 0; i < count; ++i)
        direction.AddSprite(Sprite());
    return direction;
}

inline Animation EightDirections(unsigned directions, int spritesPerDirection)
{
    Animation animation;
    animation.SetDirectionsNumber(directions);
    for (unsigned d = 0; d < directions; ++d)
        animation.SetDirection(DirectionWithSprites(spritesPerDirection), d);
    return animation;
}

inline Animation Rotating(int sprites)
{
    Animation animation;
    animation.typeNormal = false;
    animation.SetDirectionsNumber(1);
    animation.SetDirection(DirectionWithSprites(sprites), 0);
    return animation;
}

#endif
