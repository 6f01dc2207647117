#ifndef ORVANE_EVENTS_EXPRESSIONFUNCTIONSRULES_H
#define ORVANE_EVENTS_EXPRESSIONFUNCTIONSRULES_H

// The shape shared by the expression functions: each is written once as a getter of a number
// from one call, and the templates below make its text form and its number form from it.

#include "events/ExpressionFunctions.h"
#include "model/NumberText.h"

#include <string>
#include <vector>

// One call of an expression function, as the evaluator makes it.
struct ExpCall
{
    const RuntimeScene& scene;
    ObjectsConcerned& objects;
    const std::shared_ptr<RuntimeObject>& object1;
    const std::shared_ptr<RuntimeObject>& object2;
    const std::vector<std::string>& arguments;
    const std::shared_ptr<RuntimeObject>& object; // the object the call is made on; null for value tokens

    // Argument i; empty text when it was not given.
    const std::string& Argument(std::size_t i) const
    {
        static const std::string none;
        return i < arguments.size() ? arguments[i] : none;
    }
};

#define EXP_PARAMETERS                                                                                                 \
    const RuntimeScene &scene, ObjectsConcerned &objects, const std::shared_ptr<RuntimeObject>&object1,                \
        const std::shared_ptr<RuntimeObject>&object2, const std::vector<std::string>&arguments,                        \
        const std::shared_ptr<RuntimeObject>&callObject
#define EXP_CALL                                                                                                       \
    ExpCall                                                                                                            \
    {                                                                                                                  \
        scene, objects, object1, object2, arguments, callObject                                                        \
    }

using RealGetter = double (*)(const ExpCall&);
using WholeGetter = long long (*)(const ExpCall&);

template <RealGetter Get> std::string RealText(EXP_PARAMETERS)
{
    return NumberToText(Get(EXP_CALL));
}

template <RealGetter Get> double RealNumber(EXP_PARAMETERS)
{
    return RoundLikeText(Get(EXP_CALL));
}

template <WholeGetter Get> std::string WholeText(EXP_PARAMETERS)
{
    return std::to_string(Get(EXP_CALL));
}

template <WholeGetter Get> double WholeNumber(EXP_PARAMETERS)
{
    return static_cast<double>(Get(EXP_CALL));
}

// One row of a table: the names that call the function (French and English ones alike), the
// function, and how authors read it: its arguments in the parameter form of the instruction
// table ("layer Layer?") and its rule.
struct ExpRow
{
    std::vector<const char*> names;
    ExpressionFunction text;
    NumberForm number;
    const char* arguments;
    const char* rule;
};

// A row for a function whose number is written with six significant digits.
template <RealGetter Get> ExpRow Real(std::vector<const char*> names, const char* arguments, const char* rule)
{
    return {std::move(names), RealText<Get>, {RealNumber<Get>, NumberWriting::SixDigits}, arguments, rule};
}

// A row for a function whose number is whole and written with all its digits.
template <WholeGetter Get> ExpRow Whole(std::vector<const char*> names, const char* arguments, const char* rule)
{
    return {std::move(names), WholeText<Get>, {WholeNumber<Get>, NumberWriting::Whole}, arguments, rule};
}

// The rows of each table, in ExpressionFunctionsFree.cpp and ExpressionFunctionsObject.cpp.
const std::vector<ExpRow>& FreeFunctionRows();
const std::vector<ExpRow>& ObjectFunctionRows();

#endif
