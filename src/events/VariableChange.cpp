#include "events/VariableChange.h"

#include <algorithm>

namespace
{
template <typename Variables> auto FindIn(Variables& variables, const std::string& name)
{
    return std::find_if(variables.begin(), variables.end(),
                        [&name](const Variable& variable) { return variable.GetName() == name; });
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
    list.variables.emplace_back(name);
    return list.variables.back();
}
