#ifndef ORVANE_EVENTS_EXECUTORINSTRUCTIONS_H
#define ORVANE_EVENTS_EXECUTORINSTRUCTIONS_H

// The instructions the events engine provides itself, beside the families: the conditions
// "Toujours" and "DepartScene" and the variable actions on the scene and the game. The loops,
// "Scene" and "Quit" steer the executor and are bound to an InstructionFlow instead.

#include "events/InstructionTable.h"
#include "model/Instruction.h"

#include <string>

void RegisterExecutorInstructions(InstructionTable& table);

// The flow instruction a condition or an action name stands for, or InstructionFlow::None.
InstructionFlow ConditionFlow(const std::string& name);
InstructionFlow ActionFlow(const std::string& name);

#endif
