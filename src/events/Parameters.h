#ifndef ORVANE_EVENTS_PARAMETERS_H
#define ORVANE_EVENTS_PARAMETERS_H

// The conventions every instruction reads its parameters by: plain and evaluated parameters,
// yes/no, and the comparison and modification signs.

#include "events/BoundEvents.h"
#include "events/Evaluateur.h"
#include "events/Signs.h"
#include "runtime/RuntimeObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using ObjPtr = std::shared_ptr<RuntimeObject>;

// ---- Parameters ----------------------------------------------------------------------------

// The parameter as written, not evaluated: object names, signs. Empty when missing.
inline const std::string& PlainParam(const BoundInstruction& instruction, int index)
{
    return instruction.GetParameter(index).GetPlainString();
}
// The parameter as an object name, interned once.
inline ObjectName NameParam(const BoundInstruction& instruction, int index)
{
    return instruction.GetParameter(index).AsObjectName();
}
// Evaluated as a number with the given context objects; 0 when missing or unparsable.
inline double NumberParam(const BoundInstruction& instruction, int index, const Evaluateur& eval,
                          const ObjPtr& obj1 = Evaluateur::noObject, const ObjPtr& obj2 = Evaluateur::noObject)
{
    return eval.EvalExp(instruction.GetParameter(index), obj1, obj2);
}
// Evaluated as a text with the given context objects; empty when missing.
std::string TextParam(const BoundInstruction& instruction, int index, const Evaluateur& eval,
                      const ObjPtr& obj1 = nullptr, const ObjPtr& obj2 = nullptr);
// "oui" or "yes"; any other text is no.
bool YesNoParam(const BoundInstruction& instruction, int index);
// The parameter as written, cut at every ";" into numeric expressions ("red;green;blue"): an
// empty piece between two ";" or after the last one counts. Cut on first use and kept with the
// bound parameter, so that each piece is prepared once.
const std::vector<CompiledExpression>& SemicolonPieces(const BoundInstruction& instruction, int index);
// How many of those pieces count when an empty last piece does not: "255;0;" has two, an empty
// text none.
std::size_t PiecesWithoutFinalEmpty(const std::vector<CompiledExpression>& pieces);

// ---- Signs ---------------------------------------------------------------------------------

// Read from the text once, when the instruction was bound.
inline CompareSign ReadCompareSign(const BoundInstruction& instruction, int index)
{
    return instruction.GetParameter(index).compareSign;
}
inline ModifySign ReadModifySign(const BoundInstruction& instruction, int index)
{
    return instruction.GetParameter(index).modifySign;
}
// For the instructions where an empty sign means "=".
ModifySign ReadModifySignEmptyIsSet(const BoundInstruction& instruction, int index);

// In doubles: a NaN on either side makes every sign but "!=" false. Inline: conditions compare
// by the hundred each frame.
inline bool Compare(double current, CompareSign sign, double expected)
{
    switch (sign)
    {
    case CompareSign::Equal:
        return current == expected;
    case CompareSign::Less:
        return current < expected;
    case CompareSign::Greater:
        return current > expected;
    case CompareSign::LessOrEqual:
        return current <= expected;
    case CompareSign::GreaterOrEqual:
        return current >= expected;
    case CompareSign::NotEqual:
        return current != expected;
    case CompareSign::None:
        break;
    }
    return false;
}
// In doubles, division by zero following floating-point rules; nothing for ModifySign::None.
// Inline: object actions apply it to thousands of instances a frame.
inline std::optional<double> Modified(double current, ModifySign sign, double value)
{
    switch (sign)
    {
    case ModifySign::Set:
        return value;
    case ModifySign::Add:
        return current + value;
    case ModifySign::Subtract:
        return current - value;
    case ModifySign::Multiply:
        return current * value;
    case ModifySign::Divide:
        return current / value;
    case ModifySign::None:
        break;
    }
    return std::nullopt;
}
// In whole numbers: "=" gives trunc(value), the others current op trunc(value). Nothing for
// ModifySign::None, a value that is not finite or a division by zero, so the target stays as it
// was. Results beyond the range of int are clamped to it.
std::optional<int> ModifiedWhole(int current, ModifySign sign, double value);
// trunc(value) clamped to the range of int; nothing when value is not finite.
std::optional<int> TruncToInt(double value);

#endif
