/*
 * Prepares a tree of events in place before it runs, in two independent recursive passes: one
 * erases comment events, the other binds conditions and actions by their names.
 */
#include "events/EventsOptimizer.h"

#include "events/ExecutorInstructions.h"
#include "model/Event.h"

#include <algorithm>
#include <unordered_map>

namespace
{
using FunctionsByName = std::unordered_map<std::string, InstructionInfo>;

// A flow name wins over a table row of the same name and leaves `function` as it was; a name found
// in neither place leaves the instruction untouched.
void Bind(Instruction& instruction, InstructionFlow flow, const FunctionsByName& functions)
{
    if (flow != InstructionFlow::None)
    {
        instruction.flow = flow;
        return;
    }
    const auto found = functions.find(instruction.type);
    if (found != functions.end())
        instruction.function = found->second.function;
}
} // namespace

void EventsOptimizer::DeleteUselessEvents(std::vector<Event>& events)
{
    // Erasing before the walk below spares it the sub-events of a comment, which go with their
    // parent.
    events.erase(
        std::remove_if(events.begin(), events.end(), [](const Event& event) { return event.type == "Commentaire"; }),
        events.end());
    for (Event& event : events)
        if (!event.events.empty())
            DeleteUselessEvents(event.events);
}

void EventsOptimizer::OptimizeFunctionsCalls(std::vector<Event>& events, const InstructionTable& table)
{
    for (Event& event : events)
    {
        for (Instruction& condition : event.conditions)
            Bind(condition, ConditionFlow(condition.type), table.conditions);
        for (Instruction& action : event.actions)
            Bind(action, ActionFlow(action.type), table.actions);
        if (!event.events.empty())
            OptimizeFunctionsCalls(event.events, table);
    }
}
