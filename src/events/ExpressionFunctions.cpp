// The variable functions, the two name tables and the number forms of their functions.

#include "events/ExpressionFunctionsRules.h"
#include "events/VariableChange.h"
#include "runtime/RuntimeScene.h"

#include <algorithm>

namespace
{
// The value of the variable of that name in the list; 0 when there is none.
double VariableValue(const ListVariable& list, const std::string& name)
{
    const Variable* variable = FindVariable(list, name);
    return variable ? variable->Getvalue() : 0;
}

double SceneVariable(const ExpCall& c)
{
    return VariableValue(c.scene.variables, c.Argument(0));
}
double GlobalVariable(const ExpCall& c)
{
    // The game's variables are reached through a pointer held by the scene, which must be set
    // before a formula reads one.
    return VariableValue(*c.scene.gameVariables, c.Argument(0));
}
double ObjectVariable(const ExpCall& c)
{
    // Needs a call object, since its variables are read directly; only a missing variable gives 0.
    return VariableValue(c.object->variables, c.Argument(0));
}

// Maps every name of a row to that row's address, so the rows must outlive the table. A row with
// two names gives two entries for one row; when two rows share a name, emplace keeps the first.
ExpTable MakeTable(const std::vector<ExpRow>& rows)
{
    ExpTable table;
    for (const ExpRow& row : rows)
        for (const char* name : row.names)
            table.emplace(name, &row);
    return table;
}

std::vector<ExpFunctionInfo> Describe(const std::vector<ExpRow>& rows)
{
    std::vector<ExpFunctionInfo> described;
    for (const ExpRow& row : rows)
        described.push_back({std::vector<std::string>(row.names.begin(), row.names.end()), row.arguments, row.rule});
    return described;
}

} // namespace

const ExpRow& ConstantTextRow()
{
    // It has no names to be called by, and its number form is left empty because constant text may
    // not read as a number.
    static const ExpRow row = {{}, ExpConstantText, {}, "", ""};
    return row;
}

const ExpRow& SceneVariableRow()
{
    // The text function and the number form both use SceneVariable as their getter; changing it in
    // one place alone would make a formula's text and number disagree.
    static const ExpRow row = {{}, ExpGetVariableValue, {RealNumber<SceneVariable>, NumberWriting::SixDigits}, "", ""};
    return row;
}

const ExpRow& GlobalVariableRow()
{
    static const ExpRow row = {
        {}, ExpGetGlobalVariableValue, {RealNumber<GlobalVariable>, NumberWriting::SixDigits}, "", ""};
    return row;
}

const ExpRow& ObjectVariableRow()
{
    static const ExpRow row = {
        {}, ExpGetObjectVariableValue, {RealNumber<ObjectVariable>, NumberWriting::SixDigits}, "", ""};
    return row;
}

std::string ExpConstantText(EXP_PARAMETERS)
{
    return EXP_CALL.Argument(0);
}

std::string ExpGetVariableValue(EXP_PARAMETERS)
{
    return RealText<SceneVariable>(scene, objects, object1, object2, arguments, callObject);
}

std::string ExpGetGlobalVariableValue(EXP_PARAMETERS)
{
    return RealText<GlobalVariable>(scene, objects, object1, object2, arguments, callObject);
}

std::string ExpGetObjectVariableValue(EXP_PARAMETERS)
{
    return RealText<ObjectVariable>(scene, objects, object1, object2, arguments, callObject);
}

const ExpTable& GetExpBuiltinTable()
{
    static const ExpTable table = MakeTable(FreeFunctionRows());
    return table;
}

const ExpTable& GetExpObjectBuiltinTable()
{
    static const ExpTable table = MakeTable(ObjectFunctionRows());
    return table;
}

std::vector<ExpFunctionInfo> DescribeExpBuiltinTable()
{
    // Copied out of the rows on each call, so the caller owns the result and may change it without
    // touching the lookup tables.
    return Describe(FreeFunctionRows());
}

std::vector<ExpFunctionInfo> DescribeExpObjectBuiltinTable()
{
    return Describe(ObjectFunctionRows());
}

std::string WriteNumber(double number, NumberWriting writing)
{
    // The cast drops any fraction, and the integer overload writes no decimals: 1234567.0 gives
    // "1234567", where std::to_string on the double would add ".000000". Whole needs a number
    // within the range of long long.
    return writing == NumberWriting::Whole ? std::to_string(static_cast<long long>(number)) : NumberToText(number);
}
