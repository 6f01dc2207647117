#ifndef ORVANE_EVENTS_EVALUATEURFORMULA_H
#define ORVANE_EVENTS_EVALUATEURFORMULA_H

// The numeric form of an expression, prepared once so that evaluating it again costs little more
// than the parser's own evaluation, with exactly the value the assembled text would give.
//
// A formula is the concatenation of the calls' texts, and its value is what the parser makes of
// that text. Three kinds keep that value without parsing the text every time:
// - Constant: no call but text: the value never changes.
// - Shape: the calls stand alone as numbers in one of the layouts of a list (ShapeLayouts: sums
//   and products with numbers, the parser's functions in a few set places), and the formula is
//   kept parsed with a variable in place of each call. The parser treats numbers written in the
//   text differently from variables (it folds and rewrites constants), so the list holds only
//   layouts where both give the same bits, checked value by value against the text; values
//   outside that safe range (negative zero, very small or large, infinite, NaN) take the text road
//   for that evaluation.
// - Text: anything else; the text is assembled and parsed, and the values of the last few texts
//   are kept.

#include "events/ExpressionFunctions.h"

#include <fparser.hh>

#include <memory>
#include <string>
#include <vector>

class CompiledExpression;
class ParserWrapper;

struct FormulaCache
{
    enum class Kind
    {
        Constant,
        Shape,
        Text
    };
    Kind kind = Kind::Text;
    double constantValue = 0;

    FunctionParser shape;          // variables v0, v1... for the calls that are not constant text
    std::vector<NumberForm> forms; // per call; no function for constant text
    std::vector<double> values;    // one per variable of the shape
    bool zeroAllowed = false;      // whether +0 is a safe value in this layout

    // Texts parsed lately and their values, the oldest replaced first: a formula evaluated for a
    // few instances in turn, or going back and forth between a few values, is parsed once per text.
    static constexpr std::size_t textsKept = 16;
    struct ParsedText
    {
        std::string formula;
        double value;
    };
    std::vector<ParsedText> parsedTexts;
    std::size_t oldestText = 0;
};

// Prepares the numeric form of a preprocessed expression with that parser.
std::shared_ptr<FormulaCache> BuildFormulaCache(const CompiledExpression& expression, ParserWrapper& parser);

// The text of a constant-text call: its first argument, empty when it has none.
const std::string& ConstantPiece(const CompiledExpression& expression, std::size_t call);

// Whether a call's value may go to the shape as a variable.
inline bool IsShapeSafe(double value, bool zeroAllowed)
{
    if (value == 0)
        return zeroAllowed && !std::signbit(value);
    const double magnitude = std::fabs(value);
    return magnitude >= 1e-100 && magnitude <= 1e100; // false for NaN and infinities too
}

// The value of the formula text, from the texts the cache keeps or parsed again with that parser.
double EvalFormulaText(FormulaCache& cache, const std::string& formula, ParserWrapper& parser);

// The layouts of the Shape kind, tokens separated by one space: T a call, c a number written in
// the text, then operators, function names, parentheses and commas. The flag tells whether a
// value of +0 is safe.
struct ShapeLayout
{
    std::string layout;
    bool zeroAllowed;
};
const std::vector<ShapeLayout>& ShapeLayouts();

// The layout of a formula made of these pieces (constant texts, and null for each call), or empty
// text when a piece holds anything else than operators, blanks and plain numbers.
std::string LayoutOf(const std::vector<const std::string*>& pieces);

#endif
