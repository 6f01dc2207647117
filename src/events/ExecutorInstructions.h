#ifndef ORVANE_EVENTS_EXECUTORINSTRUCTIONS_H
#define ORVANE_EVENTS_EXECUTORINSTRUCTIONS_H

// The instructions the events engine provides itself, beside the families: the conditions
// "Toujours" and "DepartScene". The loops, "Scene" and "Quit" steer the executor and are bound to
// an InstructionFlow instead.

#include "events/BoundEvents.h"
#include "events/InstructionTable.h"

#include <string>
#include <unordered_map>

void RegisterExecutorInstructions(InstructionTable& table);

// A flow instruction, described for the author's tools as the table's rows are.
struct FlowInfo
{
    InstructionFlow flow;
    const char* parameters;
    const char* rule;
    const char* sentence;
};
using FlowTable = std::unordered_map<std::string, FlowInfo>;

// The flow instructions by name: conditions and actions apart, as in the table.
const FlowTable& ConditionFlows();
const FlowTable& ActionFlows();

// The flow instruction a condition or an action name stands for, or InstructionFlow::None.
InstructionFlow ConditionFlow(const std::string& name);
InstructionFlow ActionFlow(const std::string& name);

#endif
