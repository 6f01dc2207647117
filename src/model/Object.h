#ifndef ORVANE_MODEL_OBJECT_H
#define ORVANE_MODEL_OBJECT_H

#include "model/Animation.h"
#include "model/Force.h"
#include "model/Variable.h"

#include <SFML/Graphics/Sprite.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ErrorReport;

// A list of live instances (a running scene's). It keeps a clock of its own, which moves on when
// an instance joins it or changes its name, so that the picks of an event can tell which instances
// it held, under which names, at the moment they were made.
class InstanceList
{
public:
    // Told by an instance of the list that it changed its name; the moment of that change.
    virtual std::uint64_t Renamed() = 0;

protected:
    ~InstanceList() = default;
};

// An object model of the game description and, copied, a live instance of a running scene.
// Copies share the model's animation tree, which the running game only reads: an instance costs
// the same whatever the size of its model. Each copy owns the drawable of its current sprite, and
// gets its own copy of the tree only if it asks to change it (GetAnimationToModify, AddAnimation).
class Object
{
public:
    explicit Object(const std::string& name);
    Object(const Object&) = default;
    Object(Object&&) = default;
    Object& operator=(const Object&) = default;
    Object& operator=(Object&&) = default;
    virtual ~Object() = default;

    // Returned by look-ups of an animation, or of the current sprite, that does not exist.
    static const Animation badAnimation;
    static const Sprite badSpriteDatas;

    // The empty name marks an instance for deletion. The list the instance joined learns of every
    // change.
    const std::string& GetName() const { return name; }
    void SetName(const std::string& newName);
    // When the name last changed while the instance was in its list, on that list's clock.
    std::uint64_t RenamedAt() const { return membership.renamedAt; }

    // The list the instance joined (not owned, none for a model or a copy) and when, on its clock.
    void JoinList(InstanceList* list, std::uint64_t moment);
    const InstanceList* JoinedList() const { return membership.list; }
    std::uint64_t JoinedAt() const { return membership.joinedAt; }

    // Clamped to 0..255.
    void SetOpacite(int value);
    int GetOpacite() const { return opacity; }
    void SetColor(unsigned r, unsigned g, unsigned b);

    unsigned GetAnimationsNumber() const { return static_cast<unsigned>(animations->size()); }
    void AddAnimation(const Animation& animationToAdd);
    // The animation at that index. When there is none, after a message: GetAnimation gives the
    // fallback animation, GetAnimationToModify nothing to change.
    const Animation& GetAnimation(unsigned index) const;
    // The object first stops sharing its tree, so the change stays its own.
    Animation* GetAnimationToModify(unsigned index);
    // Shares the tree of that model from now on, all else kept: an instance carried into the same
    // scene of a game read anew takes the animations of its new model, bound to that game's images.
    void ShareAnimationsOf(const Object& model);

    // Select the current animation, direction and sprite; false when refused (nothing changes).
    bool SetAnim(int a);
    bool SetDirec(int d);
    bool SetSprite(int s);
    // Checks an (animation, direction, sprite) triple; -1 leaves that level unchecked. Failures
    // go to the error report when the object has one.
    bool IsValid(int a, int d, int s) const;

    // The current sprite of the tree, and the object's own drawable showing it where the object
    // stands; both are refreshed first when needUpdate is set.
    const Sprite& GetCurrentSpriteDatas();
    const sf::Sprite& GetCurrentSprite();

    // Sums of the forces, bounce force included, in pixels per second.
    float TotalForceX() const;
    float TotalForceY() const;
    float TotalForceLength() const;
    float TotalForceAngle() const;
    // Both sums in one pass over the forces.
    sf::Vector2f TotalForce() const;
    // Damps every force for a frame of `seconds` and drops the spent ones; true.
    bool UpdateForce(float seconds);
    // Advances the animation by `seconds` of game time.
    void UpdateTime(float seconds);
    // Finds the current sprite and places its drawable from position, scale, angle and tint.
    void UpdateCurrentSprite();
    // Makes the drawable show the object as it is now, whether or not needUpdate was set by whoever
    // changed it: placed again when it moved, made again when its look changed, untouched otherwise.
    void RefreshPlacement();
    // Names the drawable as last placed: it changes whenever the drawable does, never comes back,
    // and a copy of the object, which copies the drawable, keeps it. 0 for a drawable never placed.
    std::uint64_t PlacementStamp() const { return placementStamp; }

    // Unscaled top-left corner of the current image in the scene.
    float GetSpriteX();
    float GetSpriteY();
    // Scaled centre point, relative to that corner.
    float GetCenterX();
    float GetCenterY();
    // Drawn size: the image's sub-rectangle times the scale.
    float GetWidth();
    float GetHeight();

    Force bounceForce; // set by the bounce instruction only
    std::vector<Force> forces;
    bool hidden = false;
    ListVariable variables;
    ErrorReport* errorReport = nullptr; // the running scene's, for instances; not owned
    float X = 0;
    float Y = 0;
    unsigned animation = 0;
    int direction = 0; // 0..7, or an angle in degrees for a rotating animation
    int sprite = 0;
    bool animationPaused = false;
    bool needUpdate = true;               // the current sprite and its placement must be recomputed
    float timeElapsedOnCurrentSprite = 0; // seconds
    int plan = 0;                         // z-order
    float scaleX = 1;
    float scaleY = 1;
    unsigned colorR = 255; // only the low byte of each colour is used
    unsigned colorG = 255;
    unsigned colorB = 255;
    std::string layer;

private:
    using AnimationTree = std::vector<Animation>;

    // What the placed drawable depends on besides the position.
    struct Look
    {
        unsigned animation;
        int direction;
        int sprite;
        float scaleX, scaleY;
        unsigned colorR, colorG, colorB;
        int opacity;
        bool operator==(const Look& other) const;
    };
    Look CurrentLook() const;
    void FindCurrentSpriteDatas();
    // Places the drawable at the object's position, turned for a rotating animation.
    void PlaceDrawable();
    // Gives the object a tree of its own when it shares one.
    AnimationTree& OwnAnimations();
    bool ReportInvalid(const std::string& prefix, int number, const std::string& suffix) const;

    // Belongs to the instance, not to its value: a copy has joined no list.
    struct Membership
    {
        Membership() = default;
        Membership(const Membership&) {}
        // Keeps this instance's lists whatever is assigned, itself included: nothing to guard.
        Membership& operator=(const Membership&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)
        InstanceList* list = nullptr;
        std::uint64_t joinedAt = 0;
        std::uint64_t renamedAt = 0;
    };

    std::string name;
    int opacity = 255;
    Membership membership;
    std::shared_ptr<AnimationTree> animations; // never null; shared with the copies
    // Points into the tree, which a copy shares, so a copy may keep it.
    const Sprite* currentSpriteDatas = nullptr;
    sf::Sprite drawable; // the current sprite, placed, scaled, turned and tinted
    // What the drawable was last made from (see RefreshPlacement).
    Look placedLook{};
    float placedX = 0;
    float placedY = 0;
    std::uint64_t placementStamp = 0;
};

// True for an instance whose name was emptied: the scene removes it at the end of the events.
bool MustBeDeleted(const std::shared_ptr<Object>& object);

#endif
