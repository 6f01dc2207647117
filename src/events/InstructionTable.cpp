/*
 * Fills the condition and action tables through one helper that stamps each row with the table's
 * current family, which must therefore be set before rows are added.
 */
#include "events/InstructionTable.h"

namespace
{
void AddRows(InstructionTable::Rows& table, std::initializer_list<InstructionTable::Rows::value_type> rows,
             const std::string& kind, const char* family, std::vector<std::string>& duplicates)
{
    // Copied, as the elements of an initializer_list are const and the family has to be written.
    for (auto row : rows)
    {
        row.second.family = family;
        if (!table.insert(row).second)
            duplicates.push_back(kind + " " + row.first);
    }
}
} // namespace

void InstructionTable::AddConditions(std::initializer_list<Rows::value_type> rows)
{
    AddRows(conditions, rows, "condition", family, duplicates);
}

void InstructionTable::AddActions(std::initializer_list<Rows::value_type> rows)
{
    AddRows(actions, rows, "action", family, duplicates);
}
