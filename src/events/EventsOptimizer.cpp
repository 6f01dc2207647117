/*
 * Turns events into the bound form the executor runs, in two independent recursive passes over the
 * event tree. The first edits its list in place; the second only reads its list and builds a new
 * tree of the same shape, looking each name up here so that running a frame needs no search.
 */
#include "events/EventsOptimizer.h"

#include "events/ExecutorInstructions.h"
#include "model/Event.h"

#include <algorithm>
#include <unordered_map>

namespace
{
using FunctionsByName = std::unordered_map<std::string, InstructionInfo>;

BoundInstruction Bind(const Instruction& instruction, InstructionFlow flow, const FunctionsByName& functions)
{
    // Flow names are settled before the table is searched, so a table row with the same name would
    // never be bound.
    if (flow != InstructionFlow::None)
        return BoundInstruction(instruction, nullptr, flow);
    const auto found = functions.find(instruction.type);
    // An unknown name gets a null function but keeps its place in the list, so the executor can
    // log it when it is reached.
    return BoundInstruction(instruction, found != functions.end() ? found->second.function : nullptr);
}

std::vector<BoundInstruction> BindAll(const std::vector<Instruction>& instructions,
                                      InstructionFlow (*flowOf)(const std::string&), const FunctionsByName& functions)
{
    std::vector<BoundInstruction> bound;
    bound.reserve(instructions.size());
    for (const Instruction& instruction : instructions)
        bound.push_back(Bind(instruction, flowOf(instruction.type), functions));
    return bound;
}
} // namespace

void EventsOptimizer::DeleteUselessEvents(std::vector<Event>& events)
{
    events.erase(
        std::remove_if(events.begin(), events.end(), [](const Event& event) { return event.type == "Commentaire"; }),
        events.end());
    // Only the surviving events are visited: sub-events under a comment went away with it.
    for (Event& event : events)
        if (!event.events.empty())
            DeleteUselessEvents(event.events);
}

std::vector<BoundEvent> EventsOptimizer::OptimizeFunctionsCalls(const std::vector<Event>& events,
                                                                const InstructionTable& table)
{
    std::vector<BoundEvent> bound;
    bound.reserve(events.size());
    for (const Event& event : events)
    {
        BoundEvent& added = bound.emplace_back();
        added.combine = ConditionsOf(event.type);
        added.conditions = BindAll(event.conditions, ConditionFlow, table.conditions);
        added.actions = BindAll(event.actions, ActionFlow, table.actions);
        if (!event.events.empty())
            added.events = OptimizeFunctionsCalls(event.events, table);
    }
    return bound;
}
