/*
 * Gathers the checker's instruction catalogue, the two tables of expression functions and the
 * input names into one JSON object. Parameters of instructions and of functions alike go through
 * ParametersView, so the page can treat them the same way.
 */
#include "studio/CatalogueView.h"

#include "check/Catalogue.h"
#include "events/ExpressionFunctions.h"
#include "instructions/InputNames.h"

using nlohmann::json;

namespace
{
// A description that ParseParameters cannot read gives an empty list instead of an error, so its
// entry still reaches the page, without parameters.
json ParametersView(const std::string& parameters)
{
    json view = json::array();
    // value_or returns a new vector by value, which the loop keeps alive until it ends; a
    // reference into the temporary result would not last.
    for (const ParameterInfo& parameter : ParseParameters(parameters).value_or(std::vector<ParameterInfo>{}))
        view.push_back(
            {{"kind", KindWord(parameter.kind)}, {"name", parameter.name}, {"optional", parameter.optional}});
    return view;
}

json FunctionsView(const std::vector<ExpFunctionInfo>& functions)
{
    json view = json::array();
    for (const ExpFunctionInfo& function : functions)
        view.push_back(
            {{"names", function.names}, {"arguments", ParametersView(function.arguments)}, {"rule", function.rule}});
    return view;
}
} // namespace

json CatalogueView()
{
    json instructions = json::array();
    for (const CatalogueEntry& entry : CatalogueEntries())
        instructions.push_back({{"name", entry.name},
                                {"condition", entry.condition},
                                {"family", entry.family},
                                {"parameters", ParametersView(entry.parameters)},
                                {"rule", entry.rule},
                                {"sentence", entry.sentence}});
    return {{"instructions", instructions},
            {"valueFunctions", FunctionsView(DescribeExpBuiltinTable())},
            {"objectFunctions", FunctionsView(DescribeExpObjectBuiltinTable())},
            {"keys", KeyNameList()},
            {"mouseButtons", MouseButtonNameList()},
            {"axes", JoystickAxisNameList()}};
}
