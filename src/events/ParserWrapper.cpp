/*
 * Evaluates formula text with the fparser library. A scan of the text bounds the recursion before
 * anything is parsed; the shared parser then holds just the latest formula, while the prototype
 * stays unparsed here as the source of copies.
 */
#include "events/ParserWrapper.h"

#include <cmath>

namespace
{
double NthRoot(const double* parameters)
{
    return std::pow(parameters[0], 1.0 / parameters[1]);
}

void Configure(FunctionParser& parser)
{
    parser.AddConstant("pi", M_PI);
    parser.AddConstant("PI", M_PI);
    parser.AddFunction("nthroot", NthRoot, 2);
}

bool IsOperatorBefore(char c)
{
    return c == '(' || c == ',' || c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '^' || c == '<' ||
           c == '>' || c == '=' || c == '!' || c == '&' || c == '|';
}
} // namespace

ParserWrapper::ParserWrapper()
{
    Configure(prototype);
    parser = prototype;
}

double ParserWrapper::EvalFormula(const std::string& formula)
{
    if (FormulaNesting(formula) > maxNesting)
        return 0;
    // Parse returns -1 on success and otherwise the position of the error, so 0 is a failure too.
    if (parser.Parse(formula, "x") >= 0)
        return 0;
    return parser.Eval(&xValue);
}

std::size_t FormulaNesting(const std::string& formula)
{
    // For "-(2^3)" deepest is 1 and operators 2, so the result is 3; the minus in "2-3" follows an
    // operand and adds nothing.
    std::size_t depth = 0, deepest = 0, operators = 0;
    char previous = '('; // the start of a formula counts as after an opening parenthesis
    for (char c : formula)
    {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c == '(')
            deepest = std::max(deepest, ++depth);
        else if (c == ')' && depth > 0)
            --depth;
        else if (c == '^' || c == '!' || ((c == '-' || c == '+') && IsOperatorBefore(previous)))
            ++operators;
        previous = c;
    }
    return deepest + operators;
}
