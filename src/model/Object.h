#ifndef ORVANE_MODEL_OBJECT_H
#define ORVANE_MODEL_OBJECT_H

#include "model/Animation.h"
#include "model/Variable.h"

#include <memory>
#include <string>
#include <vector>

// An object model of the game description: its name, its tree of animations, directions and
// sprites, and the variables its instances start with. What an instance does in a running scene is
// the runtime's (runtime/RuntimeObject.h).
//
// Copies share the animation tree; a copy gets a tree of its own only when it asks to change it
// (GetAnimationToModify, AddAnimation), so the original stays as it was.
class Object
{
public:
    explicit Object(const std::string& name);
    Object(const Object&) = default;
    Object(Object&&) = default;
    Object& operator=(const Object&) = default;
    Object& operator=(Object&&) = default;
    virtual ~Object() = default;

    // Returned by the look-up of an animation that does not exist.
    static const Animation badAnimation;

    const std::string& GetName() const { return name; }
    void SetName(const std::string& newName) { name = newName; }

    unsigned GetAnimationsNumber() const { return static_cast<unsigned>(animations->size()); }
    void AddAnimation(const Animation& animationToAdd);
    // The animation at that index. When there is none, after a message: GetAnimation gives the
    // fallback animation, GetAnimationToModify nothing to change.
    const Animation& GetAnimation(unsigned index) const
    {
        return index < animations->size() ? (*animations)[index] : MissingAnimation(index);
    }
    Animation* GetAnimationToModify(unsigned index);

    ListVariable variables; // every instance starts with a copy of them; not read from the game file

private:
    using AnimationTree = std::vector<Animation>;
    // Says there is no animation at that index; the fallback animation.
    static const Animation& MissingAnimation(unsigned index);
    // Gives the object a tree of its own when it shares one.
    AnimationTree& OwnAnimations();

    std::string name;
    std::shared_ptr<AnimationTree> animations; // never null; shared with the copies
};

#endif
