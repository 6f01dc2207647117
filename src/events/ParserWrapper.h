#ifndef ORVANE_EVENTS_PARSERWRAPPER_H
#define ORVANE_EVENTS_PARSERWRAPPER_H

#include <fparser.hh>

#include <string>

// The mathematical parser, with the constants "pi" and "PI" and the function "nthroot" defined.
// The events engine keeps one for every scene it runs, so that its tables are built once. Main
// thread only: a parse and the evaluation after it must not be interleaved with another.
class ParserWrapper
{
public:
    ParserWrapper();

    // Formulas nested deeper than this are refused before parsing: the parser recurses once per
    // level and would run out of stack. No formula written by hand comes near it.
    static constexpr std::size_t maxNesting = 4000;

    // Parses the formula with the variable x and evaluates it; 0 when the parser rejects it or it
    // is nested too deeply.
    double EvalFormula(const std::string& formula);

    // A parser with the same constants and functions, for formulas kept parsed.
    FunctionParser NewParser() const { return prototype; }

    FunctionParser parser;
    double xValue = 0; // the value every formula sees for x; nothing changes it
    FunctionParser prototype;
};

// The nesting the parser would recurse through: the deepest parenthesis plus every unary
// operator and power sign (each is one more level of its recursion).
std::size_t FormulaNesting(const std::string& formula);

#endif
