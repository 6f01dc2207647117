#ifndef ORVANE_CHECK_CATALOGUE_H
#define ORVANE_CHECK_CATALOGUE_H

#include "events/InstructionTable.h"
#include "instructions/AllInstructions.h"

#include <optional>
#include <string>
#include <vector>

// The authors' catalogue (docs/instructions.md), in Markdown: every condition, action and
// expression function the player knows, with its parameters in order and its rule, made from the
// binding table, the flow instructions and the expression function tables.
std::string InstructionCatalogue();

// One condition or action as the authors' tools show it, from its row in the table or among the
// flow instructions.
struct CatalogueEntry
{
    std::string name;
    bool condition;
    std::string family;
    std::string parameters; // in the table's form: "object Object, number X, compare Sign"
    std::string rule;
    std::string sentence; // "X of {Object} {Sign} {X}"
};

// Every condition, then every action, each list sorted by name.
std::vector<CatalogueEntry> CatalogueEntries(const InstructionTable& table = GetInstructionTable());

// The parameters a condition or an action reads, from its row in the table or among the flow
// instructions; nothing when the player knows no instruction of that name.
std::optional<std::vector<ParameterInfo>> InstructionParameters(const std::string& name, bool condition,
                                                                const InstructionTable& table = GetInstructionTable());

#endif
