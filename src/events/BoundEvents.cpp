/*
 * Copies an instruction into its bound form, making one CompiledExpression per parameter in the
 * same order, and maps an event's type to its condition rule.
 */
#include "events/BoundEvents.h"

#include "model/Instruction.h"

BoundInstruction::BoundInstruction(const Instruction& instruction, InstructionFunction function, InstructionFlow flow)
    : function(function), flow(flow), type(instruction.type), local(instruction.local), inverted(instruction.inverted)
{
    parameters.reserve(instruction.parameters.size());
    for (const OVExpression& parameter : instruction.parameters)
        parameters.emplace_back(parameter.GetPlainString());
}

const CompiledExpression& BoundInstruction::GetParameter(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= parameters.size())
        return CompiledExpression::missing;
    // Valid indexes return a reference into parameters, so it lasts only as long as this
    // instruction.
    return parameters[index];
}

EventConditions ConditionsOf(const std::string& eventType)
{
    if (eventType == "AND")
        return EventConditions::All;
    if (eventType == "OR")
        return EventConditions::Any;
    return EventConditions::Whatever;
}
