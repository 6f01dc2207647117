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
void SelectWhole(Object& object, bool (Object::*select)(int), double number)
{
    if (const auto whole = TruncToInt(number))
        (object.*select)(*whole);
}

// 8-direction animations face by their index, rotating ones by their angle.
bool IsRotating(const Object& object)
{
    return !object.GetAnimation(object.animation).typeNormal;
}

// The direction index of an 8-direction animation nearest to an angle of 0 .. 360 degrees.
int NearestDirection(int degrees)
{
    return (degrees * 2 + 45) / 90 % 8;
}

// Turns the object's centre towards (x, y): the angle itself for a rotating animation, the
// nearest of the eight directions otherwise.
void TurnTowards(Object& object, double x, double y)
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
int Facing(const Object& object)
{
    if (IsRotating(object))
        return object.direction;
    return object.direction >= 1 && object.direction <= 7 ? object.direction * 45 : 0;
}

// a faces b within half the tolerance, without wrap-around.
bool Faces(Object& a, Object& b, double tolerance)
{
    const auto towards = TruncToInt(ForceAngle(CentreX(b) - CentreX(a), CentreY(b) - CentreY(a)));
    return towards && std::abs(IntoTurn(*towards) - IntoTurn(Facing(a))) < tolerance / 2;
}

// A scale changes only to a positive value, and a finite one: an infinite image has no place.
void ModifyScale(Object& object, float& scale, ModifySign sign, double value)
{
    const auto changed = Modified(scale, sign, value);
    const float newScale = changed ? static_cast<float>(*changed) : 0;
    if (newScale > 0 && std::isfinite(newScale))
        scale = newScale;
    object.needUpdate = true;
}

// The pieces of a text cut at every ";"; a final ";" adds no empty piece.
std::vector<OVExpression> SplitColour(const std::string& text)
{
    std::vector<OVExpression> pieces;
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = std::min(text.find(';', start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Each component is the truncated value; a value that is not finite leaves the tint unchanged.
void Tint(Object& object, const std::vector<OVExpression>& pieces, const Evaluateur& eval)
{
    const auto red = TruncToInt(eval.EvalExp(pieces[0]));
    const auto green = TruncToInt(eval.EvalExp(pieces[1]));
    const auto blue = TruncToInt(eval.EvalExp(pieces[2]));
    if (red && green && blue)
        object.SetColor(static_cast<unsigned>(*red), static_cast<unsigned>(*green), static_cast<unsigned>(*blue));
}

// ---- Conditions ----------------------------------------------------------------------------

// "Animation": P0 object, P1 value, P2 comparison sign.
bool CondAnim(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval, [](const Object& object) { return object.animation; });
}

// "Sprite": P0 object, P1 value, P2 comparison sign.
bool CondSprite(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval, [](const Object& object) { return object.sprite; });
}

// "Direction": P0 object, P1 value, P2 comparison sign.
bool CondDirection(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval, [](const Object& object) { return object.direction; });
}

// "Opacity": P0 object, P1 value, P2 comparison sign.
bool CondOpacityObjet(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval, [](const Object& object) { return object.GetOpacite(); });
}

// "Plan": P0 object, P1 value, P2 comparison sign.
bool CondPlan(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval, [](const Object& object) { return object.plan; });
}

// "ScaleWidth": P0 object, P1 value, P2 comparison sign.
bool CondScaleWidth(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval, [](const Object& object) { return object.scaleX; });
}

// "ScaleHeight": P0 object, P1 value, P2 comparison sign.
bool CondScaleHeight(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectNumberCondition(objects, instruction, eval, [](const Object& object) { return object.scaleY; });
}

// "AnimStopped": P0 object.
bool CondAnimStopped(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectCondition(objects, instruction, eval, [](const ObjPtr& object) { return object->animationPaused; });
}

// "Visible": P0 object.
bool CondVisibleObjet(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectCondition(objects, instruction, eval, [](const ObjPtr& object) { return !object->hidden; });
}

// "Invisible": P0 object.
bool CondInvisibleObjet(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction,
                        const Evaluateur& eval)
{
    return ObjectCondition(objects, instruction, eval, [](const ObjPtr& object) { return object->hidden; });
}

// "Layer": P0 object, P1 layer name (text).
bool CondLayer(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectCondition(objects, instruction, eval,
                           [&](const ObjPtr& object)
                           { return object->layer == TextParam(instruction, 1, eval, object); });
}

// "EstTourne": P0 objects a, P1 objects b, P2 tolerance in degrees.
bool CondEstTourne(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return PairCondition(objects, instruction, eval,
                         [&](const ObjPtr& a, const ObjPtr& b)
                         { return Faces(*a, *b, NumberParam(instruction, 2, eval, a, b)); });
}

// ---- Actions -------------------------------------------------------------------------------

// An object action selecting by P1 and the modification sign of P2, from the current selection.
bool ChangeSelection(ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval,
                     bool (Object::*select)(int), double (*current)(const Object&), double (*whole)(double))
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
bool ActChangeAnimation(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction,
                        const Evaluateur& eval)
{
    return ChangeSelection(
        objects, instruction, eval, &Object::SetAnim, [](const Object& object) { return double(object.animation); },
        Truncated);
}

// "ChangeSprite": P0 object, P1 value, P2 modification sign.
bool ActChangeSprite(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ChangeSelection(
        objects, instruction, eval, &Object::SetSprite, [](const Object& object) { return double(object.sprite); },
        Truncated);
}

// "ChangeDirection": P0 object, P1 value, P2 modification sign; rounded to the nearest direction.
bool ActChangeDirection(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction,
                        const Evaluateur& eval)
{
    return ChangeSelection(
        objects, instruction, eval, &Object::SetDirec, [](const Object& object) { return double(object.direction); },
        Rounded);
}

// "PauseAnimation": P0 object.
bool ActPauseAnimation(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur&)
{
    return ObjectAction(objects, instruction, [](const ObjPtr& object) { object->animationPaused = true; });
}

// "PlayAnimation": P0 object.
bool ActPlayAnimation(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur&)
{
    return ObjectAction(objects, instruction, [](const ObjPtr& object) { object->animationPaused = false; });
}

// "TourneVers": P0 object, P1 target object.
bool ActTourneVers(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur&)
{
    return ObjectActionTowards(objects, instruction,
                               [](const ObjPtr& object, const ObjPtr& target)
                               { TurnTowards(*object, CentreX(*target), CentreY(*target)); });
}

// "TourneVersPos": P0 object, P1 X, P2 Y.
bool ActTourneVersPos(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object) {
                            TurnTowards(*object, NumberParam(instruction, 1, eval, object),
                                        NumberParam(instruction, 2, eval, object));
                        });
}

// "Cache": P0 object.
bool ActCacheObjet(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur&)
{
    return ObjectAction(objects, instruction, [](const ObjPtr& object) { object->hidden = true; });
}

// "Montre": P0 object.
bool ActMontreObjet(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur&)
{
    return ObjectAction(objects, instruction, [](const ObjPtr& object) { object->hidden = false; });
}

// "Opacity": P0 object, P1 value, P2 modification sign; in whole numbers, kept within 0 .. 255.
bool ActModOpacityObjet(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction,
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
bool ActChangePlan(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    const ModifySign sign = ReadModifySign(instruction, 2);
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        {
                            if (const auto plan =
                                    ModifiedWhole(object->plan, sign, NumberParam(instruction, 1, eval, object)))
                                object->plan = *plan;
                        });
}

// "ChangeLayer": P0 object, P1 layer name (text, no context object).
bool ActChangeLayer(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object) { object->layer = TextParam(instruction, 1, eval); });
}

// "ChangeScale": P0 object, P1 value, P2 modification sign; each axis on its own.
bool ActChangeScale(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    const ModifySign sign = ReadModifySign(instruction, 2);
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        {
                            const double value = NumberParam(instruction, 1, eval, object);
                            ModifyScale(*object, object->scaleX, sign, value);
                            ModifyScale(*object, object->scaleY, sign, value);
                        });
}

// An object action changing the scale of one axis by P1 and the modification sign of P2.
bool ChangeAxisScale(ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval,
                     float Object::*scale)
{
    const ModifySign sign = ReadModifySign(instruction, 2);
    return ObjectAction(objects, instruction,
                        [&](const ObjPtr& object)
                        { ModifyScale(*object, (*object).*scale, sign, NumberParam(instruction, 1, eval, object)); });
}

// "ChangeScaleWidth": P0 object, P1 value, P2 modification sign.
bool ActChangeScaleWidth(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction,
                         const Evaluateur& eval)
{
    return ChangeAxisScale(objects, instruction, eval, &Object::scaleX);
}

// "ChangeScaleHeight": P0 object, P1 value, P2 modification sign.
bool ActChangeScaleHeight(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction,
                          const Evaluateur& eval)
{
    return ChangeAxisScale(objects, instruction, eval, &Object::scaleY);
}

// "ChangeColor": P0 object, P1 "red;green;blue", each an expression with no context object;
// false, changing nothing, with fewer than three pieces.
bool ActChangeColor(RuntimeScene&, ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval)
{
    const std::vector<OVExpression> pieces = SplitColour(PlainParam(instruction, 1));
    if (pieces.size() < 3)
        return false;
    return ObjectAction(objects, instruction, [&](const ObjPtr& object) { Tint(*object, pieces, eval); });
}
} // namespace

void RegisterAppearanceInstructions(InstructionTable& table)
{
    table.conditions.insert({
        {"Animation", CondAnim},
        {"AnimStopped", CondAnimStopped},
        {"Direction", CondDirection},
        {"Sprite", CondSprite},
        {"EstTourne", CondEstTourne},
        {"Visible", CondVisibleObjet},
        {"Invisible", CondInvisibleObjet},
        {"Opacity", CondOpacityObjet},
        {"Layer", CondLayer},
        {"Plan", CondPlan},
        {"ScaleWidth", CondScaleWidth},
        {"ScaleHeight", CondScaleHeight},
    });
    table.actions.insert({
        {"ChangeAnimation", ActChangeAnimation},
        {"ChangeDirection", ActChangeDirection},
        {"ChangeSprite", ActChangeSprite},
        {"PauseAnimation", ActPauseAnimation},
        {"PlayAnimation", ActPlayAnimation},
        {"TourneVers", ActTourneVers},
        {"TourneVersPos", ActTourneVersPos},
        {"Cache", ActCacheObjet},
        {"Montre", ActMontreObjet},
        {"Opacity", ActModOpacityObjet},
        {"ChangeColor", ActChangeColor},
        {"ChangeLayer", ActChangeLayer},
        {"ChangePlan", ActChangePlan},
        {"ChangeScale", ActChangeScale},
        {"ChangeScaleWidth", ActChangeScaleWidth},
        {"ChangeScaleHeight", ActChangeScaleHeight},
    });
}
