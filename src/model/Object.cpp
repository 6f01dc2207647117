/*
 * Keeps animation trees shared between copied objects until one asks to change its own, and
 * answers bad indexes with a logged message.
 */
#include "model/Object.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

const Animation Object::badAnimation;

Object::Object(const std::string& name) : name(name), animations(std::make_shared<AnimationTree>())
{
}

Object::AnimationTree& Object::OwnAnimations()
{
    // A count above 1 means another object holds this tree, so it is copied before any change.
    if (animations.use_count() > 1)
        animations = std::make_shared<AnimationTree>(*animations);
    return *animations;
}

void Object::AddAnimation(const Animation& animationToAdd)
{
    OwnAnimations().push_back(animationToAdd);
}

const Animation& Object::MissingAnimation(unsigned index)
{
    LogLine("Impossible d'accéder à l'animation "_latin1 + std::to_string(index));
    return badAnimation;
}

Animation* Object::GetAnimationToModify(unsigned index)
{
    // The index is tested first, so a failed look-up never copies a shared tree.
    if (index < animations->size())
        return &OwnAnimations()[index];
    LogLine("Impossible d'accéder à l'animation "_latin1 + std::to_string(index));
    return nullptr;
}
