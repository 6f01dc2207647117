/*
 * Turns an instruction's parameters into usable values and computes whole-number changes. Text
 * written with semicolons is cut into pieces that stay with its parameter. For whole numbers,
 * TruncToInt first brings the operand into the range of int, the arithmetic runs in 64 bits, and
 * ClampToInt narrows the result.
 */
#include "events/Parameters.h"

#include <cmath>
#include <cstdint>
#include <limits>

std::string TextParam(const BoundInstruction& instruction, int index, const Evaluateur& eval, const ObjPtr& obj1,
                      const ObjPtr& obj2)
{
    return eval.EvalTxt(instruction.GetParameter(index), obj1, obj2);
}

bool YesNoParam(const BoundInstruction& instruction, int index)
{
    return instruction.GetParameter(index).yes;
}

namespace
{
std::vector<std::string> CutAtSemicolons(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Each turn starts just past the last ";", so "a;;b" gives "a", "" and "b". The tail is added
    // after the loop, so even an empty text gives one piece.
    for (std::size_t end = text.find(';'); end != std::string::npos; end = text.find(';', start))
    {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}
} // namespace

const std::vector<CompiledExpression>& SemicolonPieces(const BoundInstruction& instruction, int index)
{
    const CompiledExpression& parameter = instruction.GetParameter(index);
    return KeptExpressions(parameter.semicolonPieces, [&] { return CutAtSemicolons(parameter.GetPlainString()); });
}

std::size_t PiecesWithoutFinalEmpty(const std::vector<CompiledExpression>& pieces)
{
    // back() needs at least one piece, which CutAtSemicolons gives even for an empty text.
    return pieces.back().GetPlainString().empty() ? pieces.size() - 1 : pieces.size();
}

ModifySign ReadModifySignEmptyIsSet(const BoundInstruction& instruction, int index)
{
    return PlainParam(instruction, index).empty() ? ModifySign::Set : ReadModifySign(instruction, index);
}

namespace
{
int ClampToInt(std::int64_t value)
{
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    return static_cast<int>(value < low ? low : value > high ? high : value);
}
} // namespace

std::optional<int> TruncToInt(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    // Infinities give nothing too, rather than a limit of int.
    if (!std::isfinite(value))
        return std::nullopt;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    return static_cast<int>(value < low ? low : value > high ? high : value);
}

// Whole operands fit in 64 bits for every operation, so only the result needs clamping.
std::optional<int> ModifiedWhole(int current, ModifySign sign, double value)
{
    const std::optional<int> whole = TruncToInt(value);
    if (!whole)
        return std::nullopt;
    const std::int64_t a = current;
    const std::int64_t b = *whole;
    switch (sign)
    {
    case ModifySign::Set:
        return *whole;
    case ModifySign::Add:
        return ClampToInt(a + b);
    case ModifySign::Subtract:
        return ClampToInt(a - b);
    case ModifySign::Multiply:
        return ClampToInt(a * b);
    case ModifySign::Divide:
        // The value is already truncated, so 0.5 counts as zero here.
        if (b == 0)
            return std::nullopt;
        // The lowest int divided by -1 is one past the highest, so even a quotient needs the
        // clamp.
        return ClampToInt(a / b);
    case ModifySign::None:
        break;
    }
    return std::nullopt;
}
