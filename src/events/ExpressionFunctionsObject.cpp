// Functions of object tokens: OBJ(object[name][argument]...), about the object the call is made on.

#include "events/ExpressionFunctionsRules.h"
#include "model/Object.h"

#include <cmath>

namespace
{
// A named point of the current sprite in scene coordinates, placed like the sprite; an unknown
// name gives the sprite image's top-left corner.
sf::Vector2f PointInScene(const ExpCall& call)
{
    // The call object is dereferenced untested here, as in the plain getters below, so a call must
    // come with one.
    RuntimeObject& object = *call.object;
    const Point& point = object.GetCurrentSpriteDatas().GetPoint(call.Argument(0));
    // The point is in pixels of the sprite image; the transform applies the sprite's origin,
    // scale, rotation and position. With origin (0, 0), scale 2, no rotation and position (100,
    // 50), the point (8, 4) becomes (116, 58).
    return object.GetCurrentSprite().getTransform().transformPoint(sf::Vector2f(point.x, point.y));
}

sf::Vector2f CentreInScene(RuntimeObject& object)
{
    // The centre is an offset from the sprite's position, not a scene coordinate, so the two are
    // added: a sprite at X 100 with a centre X of 16 gives 116.
    return {object.GetSpriteX() + object.GetCenterX(), object.GetSpriteY() + object.GetCenterY()};
}

// Squared distance between the centres of the call object and of the other object named by the
// argument (chosen like the call object); 0 when that name has no instance.
double SquaredDistanceToOther(const ExpCall& call)
{
    // The choice also marks the name as concerned and brings its instances into the event's picks,
    // so reading a distance can change what later instructions take. It prefers object1: if that
    // is the call object, is picked and bears the name asked for, the other is the object itself
    // and the result 0.
    const std::shared_ptr<RuntimeObject> other = call.objects.PickForCall(call.Argument(0), call.object1, call.object2);
    if (!other)
        return 0;
    const sf::Vector2f a = CentreInScene(*call.object);
    const sf::Vector2f b = CentreInScene(*other);
    // The squares and their sum are in double. Centres (10, 20) and (13, 24) give dx -3 and dy -4,
    // so 9 + 16 = 25.
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

double ExpGetObjectX(const ExpCall& c)
{
    // What counts is whether an argument was given, not its text: an empty point name still goes
    // through PointInScene.
    return c.arguments.empty() ? c.object->GetX() : PointInScene(c).x;
}
double ExpGetObjectY(const ExpCall& c)
{
    return c.arguments.empty() ? c.object->GetY() : PointInScene(c).y;
}
// This getter and the plain ones down to the z-order only read the call object; they are not
// handed the picks, unlike the count and the distances.
long long ExpGetObjectDirection(const ExpCall& c)
{
    return c.object->GetDirec();
}
long long ExpGetObjectAnimationNb(const ExpCall& c)
{
    return c.object->GetAnim();
}
long long ExpGetObjectSpriteNb(const ExpCall& c)
{
    return c.object->GetSpriteIndex();
}
double ExpGetObjectTotalForceX(const ExpCall& c)
{
    return c.object->TotalForceX();
}
double ExpGetObjectTotalForceY(const ExpCall& c)
{
    return c.object->TotalForceY();
}
double ExpGetObjectTotalForceAngle(const ExpCall& c)
{
    return c.object->TotalForceAngle();
}
double ExpGetObjectTotalForceLength(const ExpCall& c)
{
    return c.object->TotalForceLength();
}
double ExpGetObjectWidth(const ExpCall& c)
{
    return c.object->GetWidth();
}
double ExpGetObjectHeight(const ExpCall& c)
{
    return c.object->GetHeight();
}
double ExpGetObjectScaleX(const ExpCall& c)
{
    return c.object->GetScaleX();
}
double ExpGetObjectScaleY(const ExpCall& c)
{
    return c.object->GetScaleY();
}
long long ExpGetObjectZOrder(const ExpCall& c)
{
    return c.object->GetPlan();
}
long long ExpGetObjectCount(const ExpCall& c)
{
    // PickCount concerns the name as any pick does, so the first count brings all its instances
    // into the picks, and a later one counts those still picked. The call object is not used.
    return static_cast<long long>(c.objects.PickCount(c.Argument(0)));
}
double ExpGetDistanceBetweenObjects(const ExpCall& c)
{
    // 25 gives 5. A result of 0 means either that the centres coincide or that no other instance
    // was found.
    return std::sqrt(SquaredDistanceToOther(c));
}
double ExpGetSqDistanceBetweenObjects(const ExpCall& c)
{
    // Saves the root when only comparing: a limit of 100 is tested against 10000. As a Real row
    // its number keeps six significant digits, so 1234567 reads as 1234570.
    return SquaredDistanceToOther(c);
}
} // namespace

const std::vector<ExpRow>& ObjectFunctionRows()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid. The getter is a template argument, from which Real and Whole make both the text and
    // the number form; Whole suits counts and indices, as it keeps every digit where Real rounds
    // to six.
    static const std::vector<ExpRow> rows = {
        Real<ExpGetObjectX>({"x"}, "plain Point?",
                            "The object's X; with a point name, the X in the scene of that point of its current "
                            "sprite."),
        Real<ExpGetObjectY>({"y"}, "plain Point?", "The object's Y; with a point name, the Y of that point."),
        Whole<ExpGetObjectDirection>({"direc", "direction"}, "",
                                     "The current direction: its index, or the angle of a rotating animation."),
        Whole<ExpGetObjectAnimationNb>({"anim", "animation"}, "", "The number of the current animation."),
        Whole<ExpGetObjectSpriteNb>({"sprite"}, "", "The number of the current sprite in its direction."),
        Real<ExpGetObjectTotalForceX>({"forceX"}, "", "The X of the sum of the object's forces."),
        Real<ExpGetObjectTotalForceY>({"forceY"}, "", "The Y of the sum of the object's forces."),
        Real<ExpGetObjectTotalForceAngle>({"angle", "forceAngle"}, "",
                                          "The angle of the sum of the object's forces, in degrees."),
        Real<ExpGetObjectTotalForceLength>({"longueur", "forceLength"}, "",
                                           "The length of the sum of the object's forces: its speed."),
        Real<ExpGetObjectWidth>({"largeur", "width"}, "", "The width of the current sprite as drawn, scale included."),
        Real<ExpGetObjectHeight>({"hauteur", "height"}, "",
                                 "The height of the current sprite as drawn, scale included."),
        Real<ExpGetObjectScaleX>({"scaleX"}, "", "The horizontal scale."),
        Real<ExpGetObjectScaleY>({"scaleY"}, "", "The vertical scale."),
        Whole<ExpGetObjectZOrder>({"plan", "zOrder"}, "", "The z-order."),
        Whole<ExpGetObjectCount>({"count"}, "object Object",
                                 "The number of instances of Object the event picks (all of them when none was "
                                 "picked yet)."),
        Real<ExpGetDistanceBetweenObjects>({"distance"}, "object Other",
                                           "The distance between the centres of the object and of Other (0 without "
                                           "an Other)."),
        Real<ExpGetSqDistanceBetweenObjects>({"sqDistance"}, "object Other",
                                             "The squared distance between the centres of the object and of Other."),
    };
    return rows;
}
