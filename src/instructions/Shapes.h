#ifndef ORVANE_INSTRUCTIONS_SHAPES_H
#define ORVANE_INSTRUCTIONS_SHAPES_H

// The shapes every instruction family is written with: parameter readers, comparison and
// modification signs, and the picking patterns of object conditions and actions. An instruction
// is then its rule alone, a few lines around one of these.

#include "events/Evaluateur.h"
#include "events/ObjectsConcerned.h"
#include "model/Instruction.h"
#include "model/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using ObjPtr = std::shared_ptr<Object>;

// ---- Parameters ----------------------------------------------------------------------------

// The parameter as written, not evaluated: object names, signs. Empty when missing.
const std::string& PlainParam(const Instruction& instruction, int index);
// Evaluated as a number with the given context objects; 0 when missing or unparsable.
double NumberParam(const Instruction& instruction, int index, const Evaluateur& eval, const ObjPtr& obj1 = nullptr,
                   const ObjPtr& obj2 = nullptr);
// Evaluated as a text with the given context objects; empty when missing.
std::string TextParam(const Instruction& instruction, int index, const Evaluateur& eval, const ObjPtr& obj1 = nullptr,
                      const ObjPtr& obj2 = nullptr);
// "oui" or "yes"; any other text is no.
bool YesNoParam(const Instruction& instruction, int index);
// The parameter as written, cut at every ";" into numeric expressions ("red;green;blue"): an
// empty piece between two ";" or after the last one counts. Cut on first use and kept with the
// parameter, so that each piece is prepared once.
const std::vector<OVExpression>& SemicolonPieces(const Instruction& instruction, int index);
// How many of those pieces count when an empty last piece does not: "255;0;" has two, an empty
// text none.
std::size_t PiecesWithoutFinalEmpty(const std::vector<OVExpression>& pieces);

// ---- Signs ---------------------------------------------------------------------------------

enum class CompareSign
{
    Equal,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
    NotEqual,
    None // any other text: every comparison is false
};

enum class ModifySign
{
    Set,
    Add,
    Subtract,
    Multiply,
    Divide,
    None // any other text: the target stays unchanged
};

// Read once per call, before the instances are walked.
CompareSign ReadCompareSign(const Instruction& instruction, int index);
ModifySign ReadModifySign(const Instruction& instruction, int index);
// For the instructions where an empty sign means "=".
ModifySign ReadModifySignEmptyIsSet(const Instruction& instruction, int index);

// In doubles: a NaN on either side makes every sign but "!=" false.
bool Compare(double current, CompareSign sign, double expected);
// In doubles, division by zero following floating-point rules; nothing for ModifySign::None.
std::optional<double> Modified(double current, ModifySign sign, double value);
// In whole numbers: "=" gives trunc(value), the others current op trunc(value). Nothing for
// ModifySign::None, a value that is not finite or a division by zero, so the target stays as it
// was. Results beyond the range of int are clamped to it.
std::optional<int> ModifiedWhole(int current, ModifySign sign, double value);
// trunc(value) clamped to the range of int; nothing when value is not finite.
std::optional<int> TruncToInt(double value);

// ---- Picking patterns ----------------------------------------------------------------------

// Points the evaluator at a copy of the objects concerned for the scope of a condition, so that
// expressions see the picks as they were before it and their own picks do not touch the record.
class EvaluatorOnCopy
{
public:
    EvaluatorOnCopy(const Evaluateur& eval, const ObjectsConcerned& objects)
        : eval(eval), saved(eval.GetObjectsConcerned()), copy(objects)
    {
        eval.SetObjectsConcerned(&copy);
    }
    ~EvaluatorOnCopy() { eval.SetObjectsConcerned(saved); }
    EvaluatorOnCopy(const EvaluatorOnCopy&) = delete;
    EvaluatorOnCopy& operator=(const EvaluatorOnCopy&) = delete;

private:
    const Evaluateur& eval;
    ObjectsConcerned* saved;
    ObjectsConcerned copy;
};

// The instances named by parameters 0 and 1, taken out of the picked list. When both name the
// same objects the second list is a copy of the first.
std::pair<ObjList, ObjList> PickAndRemovePair(ObjectsConcerned& objects, const Instruction& instruction);

// Object condition: the instances named by parameter 0 are taken out and those whose
// test(object) differs from `inverted` are put back; true when one was put back.
template <typename Test>
bool ObjectCondition(ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval, Test test)
{
    EvaluatorOnCopy onCopy(eval, objects);
    bool held = false;
    for (const ObjPtr& object : objects.PickAndRemove(PlainParam(instruction, 0), !instruction.local))
        if (test(object) != instruction.inverted)
        {
            objects.objectsPicked.push_back(object);
            held = true;
        }
    return held;
}

// Object condition comparing a number of the object, read(object), with P1 evaluated for that
// object, by the comparison sign of P2.
template <typename Read>
bool ObjectNumberCondition(ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval, Read read)
{
    const CompareSign sign = ReadCompareSign(instruction, 2);
    return ObjectCondition(objects, instruction, eval,
                           [&](const ObjPtr& object)
                           { return Compare(read(*object), sign, NumberParam(instruction, 1, eval, object)); });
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
bool PairCondition(ObjectsConcerned& objects, const Instruction& instruction, const Evaluateur& eval, Test test,
                   Unpaired unpaired = {})
{
    EvaluatorOnCopy onCopy(eval, objects);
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
template <typename Act> bool ObjectAction(ObjectsConcerned& objects, const Instruction& instruction, Act act)
{
    for (const ObjPtr& object : objects.Pick(PlainParam(instruction, 0), !instruction.local))
        act(object);
    return true;
}

// Object action towards another object: act(object, target) on every instance named by
// parameter 0, target being the first instance named by parameter 1; nothing without one.
template <typename Act> bool ObjectActionTowards(ObjectsConcerned& objects, const Instruction& instruction, Act act)
{
    const ObjList acted = objects.Pick(PlainParam(instruction, 0), !instruction.local);
    const ObjList targets = objects.Pick(PlainParam(instruction, 1), !instruction.local);
    if (targets.empty())
        return true;
    for (const ObjPtr& object : acted)
        act(object, targets.front());
    return true;
}

// Object action against other objects: act(object, other) for every instance named by
// parameter 0 and every instance named by parameter 1 that is not the same instance.
template <typename Act> bool ObjectActionAgainst(ObjectsConcerned& objects, const Instruction& instruction, Act act)
{
    const ObjList acted = objects.Pick(PlainParam(instruction, 0), !instruction.local);
    const ObjList others = objects.Pick(PlainParam(instruction, 1), !instruction.local);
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
inline float CentreX(Object& object)
{
    return object.GetSpriteX() + object.GetCenterX();
}
inline float CentreY(Object& object)
{
    return object.GetSpriteY() + object.GetCenterY();
}

// The angle, in degrees, of a force with these components.
float ForceAngle(float x, float y);

// Brings a whole number of degrees into 0 .. 360 by whole turns (360 itself stays 360).
int IntoTurn(int degrees);

#endif
