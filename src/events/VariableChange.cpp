/*
 * Looks variables up by name in a linear search and changes their texts under a length limit. The
 * hinted lookups wrap the plain ones and record where the variable was found, so that the inline
 * functions of the header can try that place before searching again.
 */
#include "events/VariableChange.h"

#include "diagnostics/Latin1.h"

#include <algorithm>

namespace
{
// Deduces a const or a mutable list, so both lookups share one search.
template <typename Variables> auto FindIn(Variables& variables, const std::string& name)
{
    return std::find_if(variables.begin(), variables.end(),
                        [&name](const Variable& variable) { return variable.GetName() == name; });
}
// The text is left as it was.
bool Fits(const Variable& variable, std::size_t length, ErrorReport& errors)
{
    // The limit itself fits: 1048576 bytes pass, 1048577 are refused.
    if (length <= maxVariableTextLength)
        return true;
    errors.Add("Le texte de la variable " + variable.GetName() + " n'est pas changé : il dépasserait "_latin1 +
                   std::to_string(maxVariableTextLength) + " octets.",
               "", "", -1, 1);
    return false;
}
} // namespace

const Variable* FindVariable(const ListVariable& list, const std::string& name)
{
    const auto found = FindIn(list.variables, name);
    return found != list.variables.end() ? &*found : nullptr;
}

Variable& FindOrCreateVariable(ListVariable& list, const std::string& name)
{
    const auto found = FindIn(list.variables, name);
    if (found != list.variables.end())
        return *found;
    // Appending may reallocate the list, which invalidates references and pointers to its other
    // variables.
    list.variables.emplace_back(name);
    return list.variables.back();
}

namespace
{
void Remember(const ListVariable& list, const Variable& variable, VariableHint& hint)
{
    // The variable must be an element of this very list: its distance from the first is the index,
    // 2 for the third. An index stays usable when the list reallocates, where a pointer would not.
    hint = {&list, static_cast<std::size_t>(&variable - list.variables.data())};
}
} // namespace

const Variable* FindVariableAndHint(const ListVariable& list, const std::string& name, VariableHint& hint)
{
    const Variable* found = FindVariable(list, name);
    // A failed search leaves the hint as it was.
    if (found)
        Remember(list, *found, hint);
    return found;
}

Variable& FindOrCreateVariableAndHint(ListVariable& list, const std::string& name, VariableHint& hint)
{
    Variable& found = FindOrCreateVariable(list, name);
    Remember(list, found, hint);
    return found;
}

bool SetVariableText(Variable& variable, const std::string& text, ErrorReport& errors)
{
    if (!Fits(variable, text.size(), errors))
        return false;
    variable.Settexte(text);
    return true;
}

bool AppendVariableText(Variable& variable, const std::string& text, ErrorReport& errors)
{
    // The sum is checked before the texts are joined, so an oversized result is never built.
    if (!Fits(variable, variable.Gettexte().size() + text.size(), errors))
        return false;
    variable.Settexte(variable.Gettexte() + text);
    return true;
}
