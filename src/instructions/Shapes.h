#ifndef ORVANE_INSTRUCTIONS_SHAPES_H
#define ORVANE_INSTRUCTIONS_SHAPES_H

// The shapes every instruction family is written with: the parameter readers and signs of the
// events engine, and the picking patterns of object conditions and actions. An instruction is
// then its rule alone, a few lines around one of these.

#include "events/ObjectsConcerned.h"
#include "events/Parameters.h"

#include <optional>
#include <string>
#include <utility>

// ---- Numbers of an instance ---------------------------------------------------------------

// A number of an instance that actions change by a sign, read and set through its accessors (the
// setters note what the drawable must catch up with).
struct InstanceNumber
{
    float (RuntimeObject::*get)() const;
    void (RuntimeObject::*set)(float);
};
constexpr InstanceNumber instanceX{&RuntimeObject::GetX, &RuntimeObject::SetX};
constexpr InstanceNumber instanceY{&RuntimeObject::GetY, &RuntimeObject::SetY};
constexpr InstanceNumber instanceScaleX{&RuntimeObject::GetScaleX, &RuntimeObject::SetScaleX};
constexpr InstanceNumber instanceScaleY{&RuntimeObject::GetScaleY, &RuntimeObject::SetScaleY};

// The number changed by the sign and value, when the sign changes anything and keep(result) holds.
template <typename Keep = bool (*)(float)>
void ModifyInstanceNumber(
    RuntimeObject& object, const InstanceNumber& number, ModifySign sign, double value,
    Keep keep = [](float) { return true; })
{
    if (const auto changed = Modified((object.*number.get)(), sign, value))
        if (keep(static_cast<float>(*changed)))
            (object.*number.set)(static_cast<float>(*changed));
}

// ---- Picking patterns ----------------------------------------------------------------------

// Points the evaluator at a copy of the objects concerned for the scope of a condition, so that
// expressions see the picks as they were before it and their own picks do not touch the record.
// Parameters that pick nothing (no object token) never read the record: they need no copy.
class EvaluatorOnCopy
{
public:
    EvaluatorOnCopy(const Evaluateur& eval, const ObjectsConcerned& objects, const BoundInstruction& instruction)
        : eval(eval), saved(eval.GetObjectsConcerned())
    {
        if (!instruction.expressionsPick)
            return;
        copy.emplace(objects);
        eval.SetObjectsConcerned(&*copy);
    }
    ~EvaluatorOnCopy() { eval.SetObjectsConcerned(saved); }
    EvaluatorOnCopy(const EvaluatorOnCopy&) = delete;
    EvaluatorOnCopy& operator=(const EvaluatorOnCopy&) = delete;

private:
    const Evaluateur& eval;
    ObjectsConcerned* saved;
    std::optional<ObjectsConcerned> copy;
};

// The instances named by parameters 0 and 1, taken out of the picked list. When both name the
// same objects the second list is a copy of the first.
std::pair<ObjList, ObjList> PickAndRemovePair(ObjectsConcerned& objects, const BoundInstruction& instruction);

// Object condition: the instances named by parameter 0 are taken out and those whose
// test(object) differs from `inverted` are put back; true when one was put back.
template <typename Test>
bool ObjectCondition(ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval, Test test)
{
    EvaluatorOnCopy onCopy(eval, objects, instruction);
    bool held = false;
    // Read in place rather than copied: conditions run by the hundred each frame.
    objects.PickAndRemoveInPlace(NameParam(instruction, 0), !instruction.local)
        .ForEach(
            [&](const ObjPtr& object)
            {
                if (test(object) != instruction.inverted)
                {
                    objects.objectsPicked.push_back(object);
                    held = true;
                }
            });
    return held;
}

// Object condition comparing a number of the object, read(object), with P1 evaluated for that
// object, by the comparison sign of P2.
template <typename Read>
bool ObjectNumberCondition(ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval,
                           Read read)
{
    const CompareSign sign = ReadCompareSign(instruction, 2);
    const CompiledExpression& value = instruction.GetParameter(1);
    return ObjectCondition(objects, instruction, eval,
                           [&](const ObjPtr& object)
                           { return Compare(read(*object), sign, eval.EvalExp(value, object)); });
}

// Never pairs: every instance of the first list is paired.
struct AlwaysPaired
{
    bool operator()(const ObjPtr&) const { return false; }
};

// Pair condition: every pair (a, b), a from parameter 0 and b from parameter 1, a != b, whose
// test(a, b) differs from `inverted` puts back a then b; true when one pair was put back.
// An instance a for which unpaired(a) holds is tested alone and fails: it is put back alone,
// once, only when the condition is inverted.
template <typename Test, typename Unpaired = AlwaysPaired>
bool PairCondition(ObjectsConcerned& objects, const BoundInstruction& instruction, const Evaluateur& eval, Test test,
                   Unpaired unpaired = {})
{
    EvaluatorOnCopy onCopy(eval, objects, instruction);
    const auto lists = PickAndRemovePair(objects, instruction);
    bool held = false;
    for (const ObjPtr& a : lists.first)
    {
        if (unpaired(a))
        {
            if (instruction.inverted)
            {
                objects.objectsPicked.push_back(a);
                held = true;
            }
            continue;
        }
        for (const ObjPtr& b : lists.second)
            if (a != b && test(a, b) != instruction.inverted)
            {
                objects.objectsPicked.push_back(a);
                objects.objectsPicked.push_back(b);
                held = true;
            }
    }
    return held;
}

// Object action: act(object) on every instance named by parameter 0, in order.
template <typename Act> bool ObjectAction(ObjectsConcerned& objects, const BoundInstruction& instruction, Act act)
{
    const std::shared_ptr<const ObjList> picked = objects.PickShared(NameParam(instruction, 0), !instruction.local);
    for (const ObjPtr& object : *picked)
    {
        objects.acting = object.get();
        act(object);
    }
    objects.acting = nullptr;
    return true;
}

// Object action towards another object: act(object, target) on every instance named by
// parameter 0, target being the first instance named by parameter 1; nothing without one.
template <typename Act>
bool ObjectActionTowards(ObjectsConcerned& objects, const BoundInstruction& instruction, Act act)
{
    const ObjList acted = objects.Pick(NameParam(instruction, 0), !instruction.local);
    const ObjList targets = objects.Pick(NameParam(instruction, 1), !instruction.local);
    if (targets.empty())
        return true;
    for (const ObjPtr& object : acted)
        act(object, targets.front());
    return true;
}

// Object action against other objects: act(object, other) for every instance named by
// parameter 0 and every instance named by parameter 1 that is not the same instance.
template <typename Act>
bool ObjectActionAgainst(ObjectsConcerned& objects, const BoundInstruction& instruction, Act act)
{
    const ObjList acted = objects.Pick(NameParam(instruction, 0), !instruction.local);
    const ObjList others = objects.Pick(NameParam(instruction, 1), !instruction.local);
    for (const ObjPtr& object : acted)
        for (const ObjPtr& other : others)
            if (object != other)
                act(object, other);
    return true;
}

// ---- Geometry shared by several families ---------------------------------------------------

// Many games were tuned with this value of pi in their degree and radian conversions.
constexpr double legacyPi = 3.14;
inline double LegacyRadians(double degrees)
{
    return degrees / 180 * legacyPi;
}
inline double LegacyDegrees(double radians)
{
    return radians * 180 / legacyPi;
}

// The object's centre in the scene: the corner of its image plus its scaled centre point.
inline float CentreX(RuntimeObject& object)
{
    return object.GetSpriteX() + object.GetCenterX();
}
inline float CentreY(RuntimeObject& object)
{
    return object.GetSpriteY() + object.GetCenterY();
}

// The angle, in degrees, of a force with these components.
float ForceAngle(float x, float y);

// Brings a whole number of degrees into 0 .. 360 by whole turns (360 itself stays 360).
int IntoTurn(int degrees);

#endif
