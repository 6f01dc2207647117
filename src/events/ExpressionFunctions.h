#ifndef ORVANE_EVENTS_EXPRESSIONFUNCTIONS_H
#define ORVANE_EVENTS_EXPRESSIONFUNCTIONS_H

#include "events/InstructionFunction.h"
#include "events/ObjectsConcerned.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The functions that value tokens ("VAL(") and object tokens ("OBJ(") call by name. Every function
// writes its number as text (six significant digits, whole numbers in full); a formula is the
// concatenation of those texts.

using ExpTable = std::unordered_map<std::string, ExpressionFunction>;

// Names of value tokens; built once.
const ExpTable& GetExpBuiltinTable();
// Names of object tokens; built once.
const ExpTable& GetExpObjectBuiltinTable();

// An expression function as the author's tools describe it: every name that calls it, its
// arguments in the parameter form of the instruction table ("layer Layer?") and its rule.
struct ExpFunctionInfo
{
    std::vector<std::string> names;
    std::string arguments;
    std::string rule;
};

// The functions of each table, one entry per function.
std::vector<ExpFunctionInfo> DescribeExpBuiltinTable();
std::vector<ExpFunctionInfo> DescribeExpObjectBuiltinTable();

// The same function returning the number its text reads as, for formulas kept parsed: a NaN means
// the text is not a plain number and must be used as text.
using NumberFunction = double (*)(const RuntimeScene&, ObjectsConcerned&, const std::shared_ptr<RuntimeObject>& obj1,
                                  const std::shared_ptr<RuntimeObject>& obj2, const std::vector<std::string>& arguments,
                                  const std::shared_ptr<RuntimeObject>& callObject);

// How a function's number is written, so that its text can be made again from the number.
enum class NumberWriting
{
    SixDigits, // NumberToText
    Whole      // all the digits of a whole number
};

struct NumberForm
{
    NumberFunction function = nullptr;
    NumberWriting writing = NumberWriting::SixDigits;
};

// The number form of a function of the tables or of the variable functions; none (null function)
// for functions whose text may be no number at all.
NumberForm FindNumberForm(ExpressionFunction function);

// Writes a number as the function of that form writes it.
std::string WriteNumber(double number, NumberWriting writing);

// Its only argument, unchanged: the text between and around tokens.
std::string ExpConstantText(const RuntimeScene&, ObjectsConcerned&, const std::shared_ptr<RuntimeObject>&,
                            const std::shared_ptr<RuntimeObject>&, const std::vector<std::string>& arguments,
                            const std::shared_ptr<RuntimeObject>&);
// Value of the scene variable named by the argument; 0 when there is none.
std::string ExpGetVariableValue(const RuntimeScene&, ObjectsConcerned&, const std::shared_ptr<RuntimeObject>&,
                                const std::shared_ptr<RuntimeObject>&, const std::vector<std::string>& arguments,
                                const std::shared_ptr<RuntimeObject>&);
// Value of the game variable named by the argument; 0 when there is none.
std::string ExpGetGlobalVariableValue(const RuntimeScene&, ObjectsConcerned&, const std::shared_ptr<RuntimeObject>&,
                                      const std::shared_ptr<RuntimeObject>&, const std::vector<std::string>& arguments,
                                      const std::shared_ptr<RuntimeObject>&);
// Value of the call object's variable named by the argument; 0 when it has none.
std::string ExpGetObjectVariableValue(const RuntimeScene&, ObjectsConcerned&, const std::shared_ptr<RuntimeObject>&,
                                      const std::shared_ptr<RuntimeObject>&, const std::vector<std::string>& arguments,
                                      const std::shared_ptr<RuntimeObject>&);

// The double that the six-digit text of the number reads back as (what a formula receives).
double RoundLikeText(double number);

#endif
