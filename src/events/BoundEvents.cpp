#include "events/BoundEvents.h"

#include "model/Instruction.h"

BoundInstruction::BoundInstruction(const Instruction& instruction, InstructionFunction function, InstructionFlow flow)
    : function(function), flow(flow), type(instruction.type), local(instruction.local), inverted(instruction.inverted),
      expressionsPick(false)
{
    parameters.reserve(instruction.parameters.size());
    for (const OVExpression& parameter : instruction.parameters)
    {
        parameters.emplace_back(parameter.GetPlainString());
        expressionsPick = expressionsPick || parameter.GetPlainString().find("OBJ(") != std::string::npos;
    }
}

EventConditions ConditionsOf(const std::string& eventType)
{
    if (eventType == "AND")
        return EventConditions::All;
    if (eventType == "OR")
        return EventConditions::Any;
    return EventConditions::Whatever;
}
