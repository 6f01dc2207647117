#ifndef ORVANE_EVENTS_VARIABLECHANGE_H
#define ORVANE_EVENTS_VARIABLECHANGE_H

// Changing scene, game and object variables by a modification sign.

#include "diagnostics/ErrorReport.h"
#include "events/Parameters.h"
#include "model/Variable.h"

#include <cstddef>
#include <string>

// The first variable of that name, or null.
const Variable* FindVariable(const ListVariable& list, const std::string& name);
// The first variable of that name, appended with value 0 and empty text when there is none.
Variable& FindOrCreateVariable(ListVariable& list, const std::string& name);
// The same, looked for first where the hint says (for the scene's and the game's lists): there
// when the variable at that place bears the name, else found as above and the hint moved to it.
// Names are short: compared byte by byte rather than through a call.
inline bool SameText(const std::string& a, const std::string& b)
{
    // Read once: the bytes compared could alias the strings' own sizes.
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    for (std::size_t i = 0; i < size; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}
template <class List>
inline auto HintedVariable(List& list, const std::string& name, const VariableHint& hint)
    -> decltype(&list.variables[0])
{
    if (hint.list != &list || hint.index >= list.variables.size())
        return nullptr;
    auto& variable = list.variables[hint.index];
    return SameText(variable.GetName(), name) ? &variable : nullptr;
}
const Variable* FindVariableAndHint(const ListVariable& list, const std::string& name, VariableHint& hint);
Variable& FindOrCreateVariableAndHint(ListVariable& list, const std::string& name, VariableHint& hint);
inline const Variable* FindVariable(const ListVariable& list, const std::string& name, VariableHint& hint)
{
    const Variable* hinted = HintedVariable(list, name, hint);
    return hinted ? hinted : FindVariableAndHint(list, name, hint);
}
inline Variable& FindOrCreateVariable(ListVariable& list, const std::string& name, VariableHint& hint)
{
    Variable* hinted = HintedVariable(list, name, hint);
    return hinted ? *hinted : FindOrCreateVariableAndHint(list, name, hint);
}

// Changes the number by the sign and operand() (which evaluates the parameter): operand() is
// called only for a sign that changes something.
template <typename Operand> void ChangeVariableValue(Variable& variable, ModifySign sign, Operand operand)
{
    if (sign != ModifySign::None)
        variable.Setvalue(*Modified(variable.Getvalue(), sign, operand()));
}

// The longest text a variable holds, in bytes: a game's texts (names, scores, lines of dialogue,
// even a whole script) are far shorter, and a text doubled every frame reaches it within a third of
// a second, long before it could exhaust the memory. A change that would make a text longer is not
// made, and the error report says so once per variable.
constexpr std::size_t maxVariableTextLength = std::size_t(1) << 20;

// Sets the text, or appends it, when the result fits; false after reporting when it does not.
bool SetVariableText(Variable& variable, const std::string& text, ErrorReport& errors);
bool AppendVariableText(Variable& variable, const std::string& text, ErrorReport& errors);

// Text variables take only "=" (set) and "+" (append); operand() is called only for those.
template <typename Operand>
void ChangeVariableText(Variable& variable, ModifySign sign, Operand operand, ErrorReport& errors)
{
    if (sign == ModifySign::Set)
        SetVariableText(variable, operand(), errors);
    else if (sign == ModifySign::Add)
        AppendVariableText(variable, operand(), errors);
}

#endif
