// Position and movement: comparing and setting positions, placing objects around others,
// pushing apart, bouncing, forces, speed, distance and heading.
#include "instructions/Registration.h"
#include "instructions/Shapes.h"
#include "runtime/RuntimeScene.h"

#include <cmath>

namespace
{
// ---- Shared rules --------------------------------------------------------------------------

// Puts the object's centre on the circle of that radius around (cx, cy), at that angle.
void PlaceAround(RuntimeObject& object, double cx, double cy, double distance, double angle)
{
    object.SetX(static_cast<float>(cx + std::cos(LegacyRadians(angle)) * distance - object.GetCenterX()));
    object.SetY(static_cast<float>(cy + std::sin(LegacyRadians(angle)) * distance - object.GetCenterY()));
}

Force ForceXY(double x, double y, double clearing)
{
    Force force;
    force.SetX(static_cast<float>(x));
    force.SetY(static_cast<float>(y));
    force.SetClearing(static_cast<float>(clearing));
    return force;
}

Force ForceAL(double angle, double length, double clearing)
{
    Force force;
    force.SetAngle(static_cast<float>(angle));
    force.SetLength(static_cast<float>(length));
    force.SetClearing(static_cast<float>(clearing));
    return force;
}

// A force of that length from the object's centre towards (x, y).
Force ForceTowards(RuntimeObject& object, double x, double y, double length, double clearing)
{
    const double angle = LegacyDegrees(std::atan2(y - CentreY(object), x - CentreX(object)));
    return ForceAL(angle, length, clearing);
}

// A force that, applied for one second, carries the object's centre around (x, y) by `step`
// degrees onto the circle of that radius.
Force ForceTurning(RuntimeObject& object, double x, double y, double step, double distance, double clearing)
{
    const double dx = CentreX(object) - x;
    const double dy = CentreY(object) - y;
    const double angle = LegacyRadians(LegacyDegrees(std::atan2(dy, dx)) + step);
    return ForceXY(std::trunc(std::cos(angle) * distance) - std::trunc(dx),
                   std::trunc(std::sin(angle) * distance) - std::trunc(dy), clearing);
}

float Distance(RuntimeObject& a, RuntimeObject& b)
{
    const float dx = CentreX(b) - CentreX(a);
    const float dy = CentreY(b) - CentreY(a);
    return std::sqrt(dx * dx + dy * dy);
}

// Whole degrees in 0 .. 360; nothing for an angle that is not finite.
std::optional<int> WholeTurnDegrees(float angle)
{
    const auto whole = TruncToInt(angle);
    return whole ? std::optional<int>(IntoTurn(*whole)) : std::nullopt;
}

// a's heading and the direction from a to b differ by less than half the tolerance, without
// wrap-around.
bool HeadsTowards(RuntimeObject& a, RuntimeObject& b, double tolerance)
{
    const auto towards = WholeTurnDegrees(ForceAngle(CentreX(b) - CentreX(a), CentreY(b) - CentreY(a)));
    const auto heading = WholeTurnDegrees(a.TotalForceAngle());
    return towards && heading && std::abs(*towards - *heading) < tolerance / 2;
}

// Moves a out of b on each axis, by the edges both had before.
void PushApart(RuntimeObject& a, RuntimeObject& b)
{
    const float aLeft = a.GetSpriteX(), aTop = a.GetSpriteY(), aWidth = a.GetWidth(), aHeight = a.GetHeight();
    const float bLeft = b.GetSpriteX(), bTop = b.GetSpriteY();
    const float bRight = bLeft + b.GetWidth(), bBottom = bTop + b.GetHeight();

    if (bLeft > aLeft)
        a.SetX(bLeft - aWidth);
    else if (aLeft + aWidth > bRight)
        a.SetX(bRight);
    if (bTop > aTop)
        a.SetY(bTop - aHeight);
    else if (aTop + aHeight > bBottom)
        a.SetY(bBottom);
}

// Gives a, for this frame, a motion of 10 pixels per second away from b on each axis not already
// set by a bounce.
void BounceOff(RuntimeObject& a, RuntimeObject& b)
{
    if (a.bounceForce.GetX() == 0)
        a.bounceForce.SetX((CentreX(b) > CentreX(a) ? -10 : 10) - a.TotalForceX());
    if (a.bounceForce.GetY() == 0)
        a.bounceForce.SetY((CentreY(b) > CentreY(a) ? -10 : 10) - a.TotalForceY());
}

// ---- Conditions ----------------------------------------------------------------------------

// "PosX": P0 object, P1 value, P2 comparison sign.
bool CondPosX(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval, [](const RuntimeObject& object) { return object.GetX(); });
}

// "PosY": P0 object, P1 value, P2 comparison sign.
bool CondPosY(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval, [](const RuntimeObject& object) { return object.GetY(); });
}

// "Distance": P0 objects a, P1 objects b, P2 distance, P3 comparison sign; between centres.
bool CondDistance(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    const CompareSign sign = ReadCompareSign(instruction, 3);
    return PairCondition(objects, instruction, eval,
                         [&](const ObjPtr& a, const ObjPtr& b)
                         { return Compare(Distance(*a, *b), sign, NumberParam(instruction, 2, eval, a, b)); });
}

// "Arret": P0 object; its forces add up to nothing.
bool CondArret(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return ObjectCondition(objects, instruction, eval,
                           [](const ObjPtr& object) { return object->TotalForceLength() == 0; });
}

// "Vitesse": P0 object, P1 value, P2 comparison sign; the length of the total force.
bool CondVitesse(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval,
                                 [](const RuntimeObject& object) { return object.TotalForceLength(); });
}

// "SeDirige": P0 objects a, P1 objects b, P2 tolerance in degrees. An object that does not move
// heads nowhere: it is kept alone, only when inverted.
bool CondSeDirige(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return PairCondition(
        objects, instruction, eval,
        [&](const ObjPtr& a, const ObjPtr& b) { return HeadsTowards(*a, *b, NumberParam(instruction, 2, eval, a, b)); },
        [](const ObjPtr& a) { return a->TotalForceLength() == 0; });
}

// ---- Actions -------------------------------------------------------------------------------

// An object action changing one coordinate by P1 and the modification sign of P2.
bool ModifyCoordinateAction(ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval,
                            const InstanceNumber& coordinate)
{
    const ModifySign sign = ReadModifySign(instruction, 2);
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object) {
                            ModifyInstanceNumber(*object, coordinate, sign, NumberParam(instruction, 1, eval, object));
                        });
}

// "MettreX": P0 object, P1 value, P2 modification sign.
bool ActMettreX(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return ModifyCoordinateAction(objects, instruction, eval, instanceX);
}

// "MettreY": P0 object, P1 value, P2 modification sign.
bool ActMettreY(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return ModifyCoordinateAction(objects, instruction, eval, instanceY);
}

// "MettreXY": P0 object, P1 X, P2 X sign, P3 Y, P4 Y sign; an empty sign means "=".
bool ActMettreXY(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    const ModifySign xSign = ReadModifySignEmptyIsSet(instruction, 2);
    const ModifySign ySign = ReadModifySignEmptyIsSet(instruction, 4);
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        {
                            ModifyInstanceNumber(*object, instanceX, xSign, NumberParam(instruction, 1, eval, object));
                            ModifyInstanceNumber(*object, instanceY, ySign, NumberParam(instruction, 3, eval, object));
                        });
}

// "MettreAutour": P0 object, P1 centre object, P2 distance, P3 angle.
bool ActMettreAutour(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                     const Evaluateur& eval)
{
    return ObjectActionTowards(objects, instruction,
                               [&](const ObjPtr& object, const ObjPtr& centre)
                               {
                                   PlaceAround(*object, CentreX(*centre), CentreY(*centre),
                                               NumberParam(instruction, 2, eval, object, centre),
                                               NumberParam(instruction, 3, eval, object, centre));
                               });
}

// "MettreAutourPos": P0 object, P1 X, P2 Y, P3 distance, P4 angle.
bool ActMettreAutourPos(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                        const Evaluateur& eval)
{
    return ObjectAction(
        objects, instruction,
        [&](const ObjPtr& object)
        {
            PlaceAround(*object, NumberParam(instruction, 1, eval, object), NumberParam(instruction, 2, eval, object),
                        NumberParam(instruction, 3, eval, object), NumberParam(instruction, 4, eval, object));
        });
}

// "Ecarter": P0 object, P1 other objects; meant to follow a collision condition.
bool ActEcarter(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    return ObjectActionAgainst(objects, instruction,
                               [](const ObjPtr& object, const ObjPtr& other) { PushApart(*object, *other); });
}

// "Rebondir": P0 object, P1 other objects.
bool ActRebondir(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    return ObjectActionAgainst(objects, instruction,
                               [](const ObjPtr& object, const ObjPtr& other) { BounceOff(*object, *other); });
}

// "Arreter": P0 object; drops its forces (not the bounce).
bool ActArreter(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    return ObjectAction(objects, instruction, [](const ObjPtr& object) { object->forces.clear(); });
}

// An object action adding to each instance the force made of P1, P2 and P3.
bool AddForceMadeOf(ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval,
                    Force (*make)(double, double, double))
{
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        {
                            object->forces.push_back(make(NumberParam(instruction, 1, eval, object),
                                                          NumberParam(instruction, 2, eval, object),
                                                          NumberParam(instruction, 3, eval, object)));
                        });
}

// "AddForceXY": P0 object, P1 X, P2 Y, P3 clearing.
bool AddForceXY(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return AddForceMadeOf(objects, instruction, eval, ForceXY);
}

// "AddForceAL": P0 object, P1 angle, P2 length, P3 clearing.
bool AddForceAL(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return AddForceMadeOf(objects, instruction, eval, ForceAL);
}

// "AddForceVers": P0 object, P1 target object, P2 length, P3 clearing.
bool AddForceVers(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return ObjectActionTowards(objects, instruction,
                               [&](const ObjPtr& object, const ObjPtr& target)
                               {
                                   object->forces.push_back(
                                       ForceTowards(*object, CentreX(*target), CentreY(*target),
                                                    NumberParam(instruction, 2, eval, object, target),
                                                    NumberParam(instruction, 3, eval, object, target)));
                               });
}

// "AddForceVersPos": P0 object, P1 X, P2 Y, P3 length, P4 clearing.
bool AddForceVersPos(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                     const Evaluateur& eval)
{
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        {
                            object->forces.push_back(ForceTowards(*object, NumberParam(instruction, 1, eval, object),
                                                                  NumberParam(instruction, 2, eval, object),
                                                                  NumberParam(instruction, 3, eval, object),
                                                                  NumberParam(instruction, 4, eval, object)));
                        });
}

// "AddForceTourne": P0 object, P1 centre object, P2 angle step, P3 distance, P4 clearing.
bool AddForceTourne(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                    const Evaluateur& eval)
{
    return ObjectActionTowards(
        objects, instruction,
        [&](const ObjPtr& object, const ObjPtr& centre)
        {
            object->forces.push_back(ForceTurning(
                *object, CentreX(*centre), CentreY(*centre), NumberParam(instruction, 2, eval, object, centre),
                NumberParam(instruction, 3, eval, object, centre), NumberParam(instruction, 4, eval, object, centre)));
        });
}

// "AddForceTournePos": P0 object, P1 X, P2 Y, P3 angle step, P4 distance, P5 clearing.
bool AddForceTournePos(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                       const Evaluateur& eval)
{
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        {
                            object->forces.push_back(ForceTurning(
                                *object, NumberParam(instruction, 1, eval, object),
                                NumberParam(instruction, 2, eval, object), NumberParam(instruction, 3, eval, object),
                                NumberParam(instruction, 4, eval, object), NumberParam(instruction, 5, eval, object)));
                        });
}

// "MoveObjects": moves every object of the scene by its forces for the frame, then damps them:
// the motion the frame gives each object it draws (runtime/RuntimeSceneRender.cpp), so an object
// drawn in this frame moves twice.
bool ActMoveObjects(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    const float seconds = scene.realElapsedTime * scene.timeScale;
    for (const ObjPtr& object : scene.objects)
    {
        object->MoveByForces(seconds);
        object->UpdateForce(seconds);
    }
    return true;
}
} // namespace

void RegisterPositionInstructions(InstructionTable& table)
{
    table.AddConditions({
        {"PosX",
         {CondPosX, "object Object, number X, compare Sign", "Picks the instances whose X compared with X holds.",
          "X of {Object} {Sign} {X}"}},
        {"PosY",
         {CondPosY, "object Object, number Y, compare Sign", "Picks the instances whose Y compared with Y holds.",
          "Y of {Object} {Sign} {Y}"}},
        {"Distance",
         {CondDistance, "object Object, object Other, number Distance, compare Sign",
          "Picks the pairs of distinct instances whose centres lie at a distance that, compared with Distance, "
          "holds.",
          "the distance from {Object} to {Other} {Sign} {Distance}"}},
        {"Arret",
         {CondArret, "object Object", "Picks the instances whose forces add up to nothing.", "{Object} is not moving"}},
        {"Vitesse",
         {CondVitesse, "object Object, number Speed, compare Sign",
          "Picks the instances whose speed (the length of their total force) compared with Speed holds.",
          "the speed of {Object} {Sign} {Speed}"}},
        {"SeDirige",
         {CondSeDirige, "object Object, object Other, number Tolerance",
          "Picks the pairs where Object moves towards Other within half of Tolerance, in whole degrees; an object "
          "that does not move heads nowhere.",
          "{Object} moves towards {Other} within {Tolerance} degrees"}},
    });
    table.AddActions({
        {"MettreX",
         {ActMettreX, "object Object, number X, modify Sign", "Changes the X of the instances by the sign.",
          "change the X of {Object}: {Sign} {X}"}},
        {"MettreY",
         {ActMettreY, "object Object, number Y, modify Sign", "Changes the Y of the instances by the sign.",
          "change the Y of {Object}: {Sign} {Y}"}},
        {"MettreXY",
         {ActMettreXY, "object Object, number X, modify X sign?, number Y, modify Y sign?",
          "Changes X, then Y, each by its own sign; here an empty sign counts as \"=\".",
          "change the position of {Object}: X {X sign} {X}, Y {Y sign} {Y}"}},
        {"MettreAutour",
         {ActMettreAutour, "object Object, object Centre, number Distance, number Angle",
          "Puts the centre of the instances on the circle of that radius around the first Centre, at that angle in "
          "degrees (clockwise from the right).",
          "put {Object} around {Centre} at distance {Distance} and angle {Angle}"}},
        {"MettreAutourPos",
         {ActMettreAutourPos, "object Object, number X, number Y, number Distance, number Angle",
          "Puts the centre of the instances on the circle of that radius around the point (X, Y), at that angle.",
          "put {Object} around {X};{Y} at distance {Distance} and angle {Angle}"}},
        {"MoveObjects",
         {ActMoveObjects, "", "Moves every object of the scene by its forces for this frame, then damps the forces.",
          "move the objects by their forces"}},
        {"AddForceXY",
         {AddForceXY, "object Object, number X, number Y, number Clearing",
          "Adds a force of those components, in pixels per second; Clearing 0 lasts one frame, 1 lasts until "
          "removed, between them it fades.",
          "add to {Object} a force of {X} along x, {Y} along y, clearing {Clearing}"}},
        {"AddForceAL",
         {AddForceAL, "object Object, number Angle, number Length, number Clearing",
          "Adds a force of that angle in degrees and that length, in pixels per second, with that clearing.",
          "add to {Object} a force of angle {Angle} and length {Length}, clearing {Clearing}"}},
        {"AddForceVers",
         {AddForceVers, "object Object, object Target, number Length, number Clearing",
          "Adds a force of that length from the centre of each instance towards the centre of the first Target.",
          "add to {Object} a force of length {Length} towards {Target}, clearing {Clearing}"}},
        {"AddForceVersPos",
         {AddForceVersPos, "object Object, number X, number Y, number Length, number Clearing",
          "Adds a force of that length from the centre of each instance towards the point (X, Y).",
          "add to {Object} a force of length {Length} towards {X};{Y}, clearing {Clearing}"}},
        {"AddForceTourne",
         {AddForceTourne, "object Object, object Centre, number Angle step, number Distance, number Clearing",
          "Adds the force that, applied for one second, carries the instance around the first Centre by Angle step "
          "degrees, onto the circle of that radius.",
          "add to {Object} a force turning around {Centre} by {Angle step} degrees at distance {Distance}, clearing "
          "{Clearing}"}},
        {"AddForceTournePos",
         {AddForceTournePos, "object Object, number X, number Y, number Angle step, number Distance, number Clearing",
          "The same around the point (X, Y).",
          "add to {Object} a force turning around {X};{Y} by {Angle step} degrees at distance {Distance}, clearing "
          "{Clearing}"}},
        {"Arreter", {ActArreter, "object Object", "Removes every force added to the instances.", "stop {Object}"}},
        {"Ecarter",
         {ActEcarter, "object Object, object Other",
          "Moves each instance out of every Other instance, along each axis; meant to follow a collision test.",
          "move {Object} out of {Other}"}},
        {"Rebondir",
         {ActRebondir, "object Object, object Other",
          "Gives each instance, for this frame, a motion of 10 pixels per second away from every Other instance on "
          "each axis not already set by a bounce.",
          "bounce {Object} off {Other}"}},
    });
}
