#ifndef ORVANE_EVENTS_EVALUATEURTOKENS_H
#define ORVANE_EVENTS_EVALUATEURTOKENS_H

// How the evaluator cuts a numeric expression into pieces before making its calls; the author's
// tools read expressions through the same cutting.

#include <cstddef>
#include <string>
#include <vector>

// One piece of an expression: the constant text between tokens, or one token as written.
struct ExpressionPiece
{
    enum class Kind
    {
        Constant, // text: the text itself
        Object,   // OBJ(name[argument]...)
        Value,    // VAL(name[argument]...)
        Global    // GBL(name[argument]...)
    };
    Kind kind;
    std::size_t position; // of its first character in the expression
    std::string text;     // a constant's text, or a token's name (the object name for OBJ)
    std::vector<std::string> arguments;
};

struct CutExpression
{
    std::vector<ExpressionPiece> pieces;
    // The message of the malformed token that ended the cutting (the rest of the text is then
    // dropped), and where that token starts; empty when the whole text was cut.
    std::string malformed;
    std::size_t malformedAt = 0;
};

// The pieces of the text, in order, as the evaluator makes its calls from them.
CutExpression CutExpressionText(const std::string& text);

// The numeric expressions of the CAL segments of a text expression, as text evaluation cuts them.
std::vector<std::string> CalculatedSegments(const std::string& text);

#endif
