// Appearance: animation, direction and sprite, orientation, visibility, opacity, tint, scale,
// z-order and layer.
#include "instructions/Registration.h"
#include "instructions/Shapes.h"
#include "runtime/RuntimeScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// ---- Shared rules --------------------------------------------------------------------------

// Selects an animation, direction or sprite by a computed number. A number that is not finite
// selects nothing; a number out of range is refused (and reported) by the selection itself.
void SelectWhole(RuntimeObject& object, bool (RuntimeObject::*select)(int), double number)
{
    if (const auto whole = TruncToInt(number))
        (object.*select)(*whole);
}

// 8-direction animations face by their index, rotating ones by their angle.
bool IsRotating(const RuntimeObject& object)
{
    return !object.GetAnimation(object.GetAnim()).typeNormal;
}

// The direction index of an 8-direction animation nearest to an angle of 0 .. 360 degrees.
int NearestDirection(int degrees)
{
    return (degrees * 2 + 45) / 90 % 8;
}

// Turns the object's centre towards (x, y): the angle itself for a rotating animation, the
// nearest of the eight directions otherwise.
void TurnTowards(RuntimeObject& object, double x, double y)
{
    const auto angle = TruncToInt(LegacyDegrees(std::atan2(y - CentreY(object), x - CentreX(object))));
    if (!angle)
        return;
    if (IsRotating(object))
        object.SetDirec(*angle);
    else
        object.SetDirec(NearestDirection(*angle < 0 ? *angle + 360 : *angle));
}

// Where the object faces, in degrees.
int Facing(const RuntimeObject& object)
{
    if (IsRotating(object))
        return object.GetDirec();
    return object.GetDirec() >= 1 && object.GetDirec() <= 7 ? object.GetDirec() * 45 : 0;
}

// a faces b within half the tolerance, without wrap-around.
bool Faces(RuntimeObject& a, RuntimeObject& b, double tolerance)
{
    const auto towards = TruncToInt(ForceAngle(CentreX(b) - CentreX(a), CentreY(b) - CentreY(a)));
    return towards && std::abs(IntoTurn(*towards) - IntoTurn(Facing(a))) < tolerance / 2;
}

// A scale changes only to a positive value, and a finite one: an infinite image has no place.
void ModifyScale(RuntimeObject& object, const InstanceNumber& axis, ModifySign sign, double value)
{
    ModifyInstanceNumber(object, axis, sign, value, [](float scale) { return scale > 0 && std::isfinite(scale); });
}

// Each component is the truncated value; a value that is not finite leaves the tint unchanged.
void Tint(RuntimeObject& object, const std::vector<CompiledExpression>& pieces, const Evaluateur& eval)
{
    const auto red = TruncToInt(eval.EvalExp(pieces[0]));
    const auto green = TruncToInt(eval.EvalExp(pieces[1]));
    const auto blue = TruncToInt(eval.EvalExp(pieces[2]));
    if (red && green && blue)
        object.SetColor(static_cast<unsigned>(*red), static_cast<unsigned>(*green), static_cast<unsigned>(*blue));
}

// ---- Conditions ----------------------------------------------------------------------------

// "Animation": P0 object, P1 value, P2 comparison sign.
bool CondAnim(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval,
                                 [](const RuntimeObject& object) { return object.GetAnim(); });
}

// "Sprite": P0 object, P1 value, P2 comparison sign.
bool CondSprite(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval,
                                 [](const RuntimeObject& object) { return object.GetSpriteIndex(); });
}

// "Direction": P0 object, P1 value, P2 comparison sign.
bool CondDirection(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                   const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval,
                                 [](const RuntimeObject& object) { return object.GetDirec(); });
}

// "Opacity": P0 object, P1 value, P2 comparison sign.
bool CondOpacityObjet(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                      const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval,
                                 [](const RuntimeObject& object) { return object.GetOpacite(); });
}

// "Plan": P0 object, P1 value, P2 comparison sign.
bool CondPlan(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval,
                                 [](const RuntimeObject& object) { return object.GetPlan(); });
}

// "ScaleWidth": P0 object, P1 value, P2 comparison sign.
bool CondScaleWidth(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                    const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval,
                                 [](const RuntimeObject& object) { return object.GetScaleX(); });
}

// "ScaleHeight": P0 object, P1 value, P2 comparison sign.
bool CondScaleHeight(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                     const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval,
                                 [](const RuntimeObject& object) { return object.GetScaleY(); });
}

// "AnimStopped": P0 object.
bool CondAnimStopped(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                     const Evaluateur& eval)
{
    return ObjectCondition(objects, instruction, eval,
                           [](const ObjPtr& object) { return object->IsAnimationPaused(); });
}

// "Visible": P0 object.
bool CondVisibleObjet(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                      const Evaluateur& eval)
{
    return ObjectCondition(objects, instruction, eval, [](const ObjPtr& object) { return !object->IsHidden(); });
}

// "Invisible": P0 object.
bool CondInvisibleObjet(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                        const Evaluateur& eval)
{
    return ObjectCondition(objects, instruction, eval, [](const ObjPtr& object) { return object->IsHidden(); });
}

// "Layer": P0 object, P1 layer name (text).
bool CondLayer(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval)
{
    return ObjectCondition(objects, instruction, eval,
                           [&](const ObjPtr& object)
                           { return object->GetLayer() == TextParam(instruction, 1, eval, object); });
}

// "EstTourne": P0 objects a, P1 objects b, P2 tolerance in degrees.
bool CondEstTourne(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                   const Evaluateur& eval)
{
    return PairCondition(objects, instruction, eval,
                         [&](const ObjPtr& a, const ObjPtr& b)
                         { return Faces(*a, *b, NumberParam(instruction, 2, eval, a, b)); });
}

// ---- Actions -------------------------------------------------------------------------------

// An object action selecting by P1 and the modification sign of P2, from the current selection.
bool ChangeSelection(ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval,
                     bool (RuntimeObject::*select)(int), double (*current)(const RuntimeObject&),
                     double (*whole)(double))
{
    const ModifySign sign = ReadModifySign(instruction, 2);
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        {
                            if (const auto changed =
                                    Modified(current(*object), sign, NumberParam(instruction, 1, eval, object)))
                                SelectWhole(*object, select, whole(*changed));
                        });
}

double Truncated(double value)
{
    return std::trunc(value);
}

double Rounded(double value)
{
    return std::round(value); // halves away from zero
}

// "ChangeAnimation": P0 object, P1 value, P2 modification sign.
bool ActChangeAnimation(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                        const Evaluateur& eval)
{
    return ChangeSelection(
        objects, instruction, eval, &RuntimeObject::SetAnim,
        [](const RuntimeObject& object) { return double(object.GetAnim()); }, Truncated);
}

// "ChangeSprite": P0 object, P1 value, P2 modification sign.
bool ActChangeSprite(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                     const Evaluateur& eval)
{
    return ChangeSelection(
        objects, instruction, eval, &RuntimeObject::SetSprite,
        [](const RuntimeObject& object) { return double(object.GetSpriteIndex()); }, Truncated);
}

// "ChangeDirection": P0 object, P1 value, P2 modification sign; rounded to the nearest direction.
bool ActChangeDirection(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                        const Evaluateur& eval)
{
    return ChangeSelection(
        objects, instruction, eval, &RuntimeObject::SetDirec,
        [](const RuntimeObject& object) { return double(object.GetDirec()); }, Rounded);
}

// "PauseAnimation": P0 object.
bool ActPauseAnimation(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    return ObjectAction(objects, instruction, [](const ObjPtr& object) { object->SetAnimationPaused(true); });
}

// "PlayAnimation": P0 object.
bool ActPlayAnimation(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    return ObjectAction(objects, instruction, [](const ObjPtr& object) { object->SetAnimationPaused(false); });
}

// "TourneVers": P0 object, P1 target object.
bool ActTourneVers(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    return ObjectActionTowards(objects, instruction,
                               [](const ObjPtr& object, const ObjPtr& target)
                               { TurnTowards(*object, CentreX(*target), CentreY(*target)); });
}

// "TourneVersPos": P0 object, P1 X, P2 Y.
bool ActTourneVersPos(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                      const Evaluateur& eval)
{
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object) {
                            TurnTowards(*object, NumberParam(instruction, 1, eval, object),
                                        NumberParam(instruction, 2, eval, object));
                        });
}

// "Cache": P0 object.
bool ActCacheObjet(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    return ObjectAction(objects, instruction, [](const ObjPtr& object) { object->SetHidden(true); });
}

// "Montre": P0 object.
bool ActMontreObjet(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur&)
{
    return ObjectAction(objects, instruction, [](const ObjPtr& object) { object->SetHidden(false); });
}

// "Opacity": P0 object, P1 value, P2 modification sign; in whole numbers, kept within 0 .. 255.
bool ActModOpacityObjet(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                        const Evaluateur& eval)
{
    const ModifySign sign = ReadModifySign(instruction, 2);
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        {
                            if (const auto opacity = ModifiedWhole(object->GetOpacite(), sign,
                                                                   NumberParam(instruction, 1, eval, object)))
                                object->SetOpacite(*opacity);
                        });
}

// "ChangePlan": P0 object, P1 value, P2 modification sign; in whole numbers.
bool ActChangePlan(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                   const Evaluateur& eval)
{
    const ModifySign sign = ReadModifySign(instruction, 2);
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        {
                            if (const auto plan =
                                    ModifiedWhole(object->GetPlan(), sign, NumberParam(instruction, 1, eval, object)))
                                object->SetPlan(*plan);
                        });
}

// "ChangeLayer": P0 object, P1 layer name (text, no context object).
bool ActChangeLayer(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                    const Evaluateur& eval)
{
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object) { object->SetLayer(TextParam(instruction, 1, eval)); });
}

// "ChangeScale": P0 object, P1 value, P2 modification sign; each axis on its own.
bool ActChangeScale(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                    const Evaluateur& eval)
{
    const ModifySign sign = ReadModifySign(instruction, 2);
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        {
                            const double value = NumberParam(instruction, 1, eval, object);
                            ModifyScale(*object, instanceScaleX, sign, value);
                            ModifyScale(*object, instanceScaleY, sign, value);
                        });
}

// An object action changing the scale of one axis by P1 and the modification sign of P2.
bool ChangeAxisScale(ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval,
                     const InstanceNumber& axis)
{
    const ModifySign sign = ReadModifySign(instruction, 2);
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        { ModifyScale(*object, axis, sign, NumberParam(instruction, 1, eval, object)); });
}

// "ChangeScaleWidth": P0 object, P1 value, P2 modification sign.
bool ActChangeScaleWidth(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                         const Evaluateur& eval)
{
    return ChangeAxisScale(objects, instruction, eval, instanceScaleX);
}

// "ChangeScaleHeight": P0 object, P1 value, P2 modification sign.
bool ActChangeScaleHeight(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                          const Evaluateur& eval)
{
    return ChangeAxisScale(objects, instruction, eval, instanceScaleY);
}

// "ChangeColor": P0 object, P1 "red;green;blue", each an expression with no context object;
// false, changing nothing, with fewer than three pieces.
bool ActChangeColor(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& instruction,
                    const Evaluateur& eval)
{
    const std::vector<CompiledExpression>& pieces = SemicolonPieces(instruction, 1);
    if (PiecesWithoutFinalEmpty(pieces) < 3)
        return false;
    return ObjectAction(objects, instruction, [&](const ObjPtr& object) { Tint(*object, pieces, eval); });
}
} // namespace

void RegisterAppearanceInstructions(InstructionTable& table)
{
    table.AddConditions({
        {"Animation",
         {CondAnim, "object Object, animation Animation, compare Sign",
          "Picks the instances whose animation number compared with Animation holds.",
          "the animation of {Object} {Sign} {Animation}"}},
        {"AnimStopped",
         {CondAnimStopped, "object Object", "Picks the instances whose animation is paused.",
          "the animation of {Object} is paused"}},
        {"Direction",
         {CondDirection, "object Object, direction Direction, compare Sign",
          "Picks the instances whose direction (index, or angle of a rotating animation) compared with Direction "
          "holds.",
          "the direction of {Object} {Sign} {Direction}"}},
        {"Sprite",
         {CondSprite, "object Object, number Sprite, compare Sign",
          "Picks the instances whose sprite number compared with Sprite holds.",
          "the sprite of {Object} {Sign} {Sprite}"}},
        {"EstTourne",
         {CondEstTourne, "object Object, object Other, number Tolerance",
          "Picks the pairs where Object faces Other within half of Tolerance, in whole degrees.",
          "{Object} faces {Other} within {Tolerance} degrees"}},
        {"Visible",
         {CondVisibleObjet, "object Object", "Picks the instances that are not hidden.", "{Object} is visible"}},
        {"Invisible", {CondInvisibleObjet, "object Object", "Picks the hidden instances.", "{Object} is hidden"}},
        {"Opacity",
         {CondOpacityObjet, "object Object, number Opacity, compare Sign",
          "Picks the instances whose opacity (0 to 255) compared with Opacity holds.",
          "the opacity of {Object} {Sign} {Opacity}"}},
        {"Layer",
         {CondLayer, "object Object, layer Layer", "Picks the instances on the layer of exactly that name.",
          "{Object} is on the layer {Layer}"}},
        {"Plan",
         {CondPlan, "object Object, number Z-order, compare Sign",
          "Picks the instances whose z-order compared with Z-order holds.",
          "the z-order of {Object} {Sign} {Z-order}"}},
        {"ScaleWidth",
         {CondScaleWidth, "object Object, number Scale, compare Sign",
          "Picks the instances whose horizontal scale compared with Scale holds.",
          "the horizontal scale of {Object} {Sign} {Scale}"}},
        {"ScaleHeight",
         {CondScaleHeight, "object Object, number Scale, compare Sign",
          "Picks the instances whose vertical scale compared with Scale holds.",
          "the vertical scale of {Object} {Sign} {Scale}"}},
    });
    table.AddActions({
        {"ChangeAnimation",
         {ActChangeAnimation, "object Object, animation Animation, modify Sign",
          "Changes the animation number by the sign (truncated); an animation the object lacks is refused.",
          "change the animation of {Object}: {Sign} {Animation}"}},
        {"ChangeDirection",
         {ActChangeDirection, "object Object, direction Direction, modify Sign",
          "Changes the direction by the sign, rounded to the nearest whole number.",
          "change the direction of {Object}: {Sign} {Direction}"}},
        {"ChangeSprite",
         {ActChangeSprite, "object Object, number Sprite, modify Sign",
          "Changes the sprite number within the current direction by the sign (truncated).",
          "change the sprite of {Object}: {Sign} {Sprite}"}},
        {"PauseAnimation",
         {ActPauseAnimation, "object Object", "Pauses the animation of the instances.",
          "pause the animation of {Object}"}},
        {"PlayAnimation",
         {ActPlayAnimation, "object Object", "Lets the animation of the instances run again.",
          "play the animation of {Object}"}},
        {"TourneVers",
         {ActTourneVers, "object Object, object Target",
          "Turns the instances towards the centre of the first Target: the angle for a rotating animation, the "
          "nearest of eight directions otherwise.",
          "turn {Object} towards {Target}"}},
        {"TourneVersPos",
         {ActTourneVersPos, "object Object, number X, number Y", "Turns the instances towards the point (X, Y).",
          "turn {Object} towards {X};{Y}"}},
        {"Cache", {ActCacheObjet, "object Object", "Hides the instances.", "hide {Object}"}},
        {"Montre", {ActMontreObjet, "object Object", "Shows the instances again.", "show {Object}"}},
        {"Opacity",
         {ActModOpacityObjet, "object Object, number Opacity, modify Sign",
          "Changes the opacity by the sign in whole numbers, kept within 0 to 255.",
          "change the opacity of {Object}: {Sign} {Opacity}"}},
        {"ChangeColor",
         {ActChangeColor, "object Object, colour Colour",
          "Tints the instances with Colour written \"red;green;blue\", each part a numeric expression.",
          "tint {Object} with {Colour}"}},
        {"ChangeLayer",
         {ActChangeLayer, "object Object, layer Layer",
          "Moves the instances to the layer of that name; on a layer the scene lacks they are not drawn.",
          "move {Object} to the layer {Layer}"}},
        {"ChangePlan",
         {ActChangePlan, "object Object, number Z-order, modify Sign",
          "Changes the z-order by the sign in whole numbers; higher z-orders are drawn over lower ones.",
          "change the z-order of {Object}: {Sign} {Z-order}"}},
        {"ChangeScale",
         {ActChangeScale, "object Object, number Scale, modify Sign",
          "Changes both scales by the sign; a result that is not above 0 is not stored.",
          "change the scale of {Object}: {Sign} {Scale}"}},
        {"ChangeScaleWidth",
         {ActChangeScaleWidth, "object Object, number Scale, modify Sign",
          "Changes the horizontal scale by the sign; a result that is not above 0 is not stored.",
          "change the horizontal scale of {Object}: {Sign} {Scale}"}},
        {"ChangeScaleHeight",
         {ActChangeScaleHeight, "object Object, number Scale, modify Sign",
          "Changes the vertical scale by the sign; a result that is not above 0 is not stored.",
          "change the vertical scale of {Object}: {Sign} {Scale}"}},
    });
}
