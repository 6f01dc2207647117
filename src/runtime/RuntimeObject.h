#ifndef ORVANE_RUNTIME_RUNTIMEOBJECT_H
#define ORVANE_RUNTIME_RUNTIMEOBJECT_H

#include "model/Force.h"
#include "model/Object.h"
#include "model/Variable.h"
#include "runtime/ObjectName.h"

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

// A live instance of an object model in a running scene: where it stands, how it looks, where its
// animation is, its forces and its variables, and the drawable showing its current sprite.
//
// It shares its model, whose animation tree the running game only reads: an instance costs the
// same whatever the size of its model. An instance that asks to change its tree
// (GetAnimationToModify) gets a model of its own first.
//
// Whatever changes the drawable goes through the setters, which note what changed: the drawable is
// made again when the look changed (animation, direction, sprite, scale, tint, opacity), only
// placed again when the object moved, and left alone otherwise.
//
// Instances live in shared pointers; what holds one by its address alone (the picks of an event)
// gets the shared pointer back from the instance.
class RuntimeObject : public std::enable_shared_from_this<RuntimeObject>
{
public:
    // At (0, 0) on the first animation, with the model's name and a copy of its variables; `errors`
    // (not owned, null for none) is where validity errors go.
    explicit RuntimeObject(std::shared_ptr<const Object> model, ErrorReport* errors = nullptr);
    RuntimeObject(const RuntimeObject&) = default;
    RuntimeObject& operator=(const RuntimeObject&) = default;

    // Returned by the look-up of the current sprite when the current animation does not exist.
    static const Sprite badSpriteDatas;

    const Object& Model() const { return *model; }
    // Plays on that model from now on (not null), all else kept: an instance carried into the same
    // scene of a game read anew takes the model of its name there, whose sprites show that game's
    // images.
    void UseModel(std::shared_ptr<const Object> newModel);

    // The empty name marks an instance for deletion. The list the instance joined learns of every
    // change.
    const std::string& GetName() const { return name.Text(); }
    ObjectName GetObjectName() const { return name; }
    void SetName(const std::string& newName) { SetName(ObjectName(newName)); }
    void SetName(ObjectName newName);
    // When the name last changed while the instance was in its list, on that list's clock.
    std::uint64_t RenamedAt() const { return membership.renamedAt; }

    // The list the instance joined (not owned, none for a copy) and when, on its clock.
    void JoinList(InstanceList* list, std::uint64_t moment);
    const InstanceList* JoinedList() const { return membership.list; }
    std::uint64_t JoinedAt() const { return membership.joinedAt; }

    // Where validity errors go (the running scene's report; not owned), null for nowhere.
    void ReportTo(ErrorReport* errors) { errorReport = errors; }

    // Position of the object's origin point in the scene.
    float GetX() const { return x; }
    float GetY() const { return y; }
    void SetX(float value)
    {
        moved = moved || value != x;
        x = value;
    }
    void SetY(float value)
    {
        moved = moved || value != y;
        y = value;
    }

    // Clamped to 0..255.
    void SetOpacite(int value);
    int GetOpacite() const { return opacity; }
    // Only the low byte of each is used.
    void SetColor(unsigned r, unsigned g, unsigned b);
    unsigned GetColorR() const { return colorR; }
    unsigned GetColorG() const { return colorG; }
    unsigned GetColorB() const { return colorB; }
    float GetScaleX() const { return scaleX; }
    float GetScaleY() const { return scaleY; }
    void SetScaleX(float value);
    void SetScaleY(float value);
    // A hidden object is not drawn; it still moves, animates and collides.
    bool IsHidden() const { return hidden; }
    void SetHidden(bool value) { hidden = value; }
    // The z-order: higher plans are drawn over lower ones.
    int GetPlan() const { return plan; }
    void SetPlan(int value) { plan = value; }
    // The name of the layer the object is drawn on.
    const std::string& GetLayer() const { return layer; }
    void SetLayer(const std::string& value) { layer = value; }

    unsigned GetAnimationsNumber() const { return model->GetAnimationsNumber(); }
    // The animation at that index; see Object::GetAnimation.
    const Animation& GetAnimation(unsigned index) const { return model->GetAnimation(index); }
    // The object first takes a model of its own, so the change stays its own.
    Animation* GetAnimationToModify(unsigned index);

    // The current animation, direction (0..7, or an angle in degrees for a rotating animation) and
    // sprite. The setters select them; false when refused (nothing changes).
    unsigned GetAnim() const { return animation; }
    int GetDirec() const { return direction; }
    int GetSpriteIndex() const { return sprite; }
    bool SetAnim(int a);
    bool SetDirec(int d);
    bool SetSprite(int s);
    // A paused animation does not advance.
    bool IsAnimationPaused() const { return animationPaused; }
    void SetAnimationPaused(bool paused) { animationPaused = paused; }
    // Checks an (animation, direction, sprite) triple; -1 leaves that level unchecked. Failures
    // go to the error report when the object has one.
    bool IsValid(int a, int d, int s) const;

    // The current sprite of the tree, and the object's own drawable showing it where the object
    // stands; both are brought up to date first.
    const Sprite& GetCurrentSpriteDatas();
    const sf::Sprite& GetCurrentSprite();

    // Sums of the forces, bounce force included, in pixels per second.
    float TotalForceX() const;
    float TotalForceY() const;
    float TotalForceLength() const;
    float TotalForceAngle() const;
    // Both sums in one pass over the forces.
    sf::Vector2f TotalForce() const;
    // Moves the object by its forces for a frame of `seconds`. What the frame does to every object
    // it draws before drawing it, and what the action "MoveObjects" does to every object.
    void MoveByForces(float seconds);
    // Damps every force for a frame of `seconds` and drops the spent ones; true.
    bool UpdateForce(float seconds);
    // Advances the animation by `seconds` of game time.
    void UpdateTime(float seconds);
    // Makes the drawable show the object as it is now: made again when its look changed, placed
    // again when it moved, untouched otherwise.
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
    ListVariable variables;

private:
    // Finds the current sprite and makes the drawable from it: scale, tint, then placing.
    void UpdateCurrentSprite();
    void FindCurrentSpriteDatas();
    // Places the drawable at the object's position, turned for a rotating animation.
    void PlaceDrawable();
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

    std::shared_ptr<const Object> model; // never null
    ObjectName name;
    Membership membership;
    ErrorReport* errorReport = nullptr;
    float x = 0;
    float y = 0;
    unsigned animation = 0;
    int direction = 0;
    int sprite = 0;
    bool animationPaused = false;
    bool hidden = false;
    float timeElapsedOnCurrentSprite = 0; // seconds
    int plan = 0;
    int opacity = 255;
    float scaleX = 1;
    float scaleY = 1;
    unsigned colorR = 255;
    unsigned colorG = 255;
    unsigned colorB = 255;
    std::string layer;
    // What the drawable must catch up with: a new look (made again), a new position (placed again).
    bool lookChanged = true;
    bool moved = false;
    // Points into the model's tree, which a copy shares, so a copy may keep it.
    const Sprite* currentSpriteDatas = nullptr;
    sf::Sprite drawable; // the current sprite, placed, scaled, turned and tinted
    std::uint64_t placementStamp = 0;
};

using ObjList = std::vector<std::shared_ptr<RuntimeObject>>;

// True for an instance whose name was emptied: the scene removes it at the end of the events.
bool MustBeDeleted(const std::shared_ptr<RuntimeObject>& object);

#endif
