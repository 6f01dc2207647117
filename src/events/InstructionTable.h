#ifndef ORVANE_EVENTS_INSTRUCTIONTABLE_H
#define ORVANE_EVENTS_INSTRUCTIONTABLE_H

#include "model/InstructionFunction.h"

#include <string>
#include <unordered_map>

// The functions condition and action names are bound to. The two tables are separate: the same
// name may be a condition and an action with different functions ("Opacity").
struct InstructionTable
{
    std::unordered_map<std::string, InstructionFunction> conditions;
    std::unordered_map<std::string, InstructionFunction> actions;
};

// Every instruction of the player, built once on first use from the families' registrations.
const InstructionTable& GetInstructionTable();

#endif
