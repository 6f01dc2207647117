/*
 * Fills the condition and action tables through one shared helper that notes repeated names and
 * carries on with the other rows.
 */
#include "events/InstructionTable.h"

namespace
{
void AddRows(InstructionTable::Rows& table, std::initializer_list<InstructionTable::Rows::value_type> rows,
             const std::string& kind, std::vector<std::string>& duplicates)
{
    // insert leaves an existing row untouched, so the first row of a name wins, across separate
    // calls too.
    for (const auto& row : rows)
        if (!table.insert(row).second)
            duplicates.push_back(kind + " " + row.first);
}
} // namespace

void InstructionTable::AddConditions(std::initializer_list<Rows::value_type> rows)
{
    AddRows(conditions, rows, "condition", duplicates);
}

void InstructionTable::AddActions(std::initializer_list<Rows::value_type> rows)
{
    AddRows(actions, rows, "action", duplicates);
}
