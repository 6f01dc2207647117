#ifndef ORVANE_EVENTS_BOUNDEVENTS_H
#define ORVANE_EVENTS_BOUNDEVENTS_H

// A scene's events as the events engine runs them: each event with its way of combining its
// conditions, each condition and action bound to its function (or to the executor's own flow
// instruction), each parameter compiled. Made once when the scene starts, from its prepared copy of
// the events, which stays plain text.

#include "events/CompiledExpression.h"
#include "events/InstructionFunction.h"

#include <string>
#include <vector>

class Instruction;

// The instructions the events executor runs itself because they steer the execution: loops,
// scene change and quit.
enum class InstructionFlow : unsigned char
{
    None,
    Repeat,
    ForEach,
    While,
    Quit,
    Scene
};

class ListVariable;

// Where the scene or game variable an instruction names was found last: such a list lives as long
// as the bound events and only grows, so the variable is at that place again while it bears the
// name there.
struct VariableHint
{
    const ListVariable* list = nullptr;
    std::size_t index = 0;
};

// A condition or an action bound to what runs it. Without a function or a flow, the executor
// reports it as unknown each time it runs.
struct BoundInstruction
{
    explicit BoundInstruction(const Instruction& instruction, InstructionFunction function = nullptr,
                              InstructionFlow flow = InstructionFlow::None);

    // Parameter index, or CompiledExpression::missing when there is none at that index.
    const CompiledExpression& GetParameter(int index) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= parameters.size())
            return CompiledExpression::missing;
        return parameters[static_cast<std::size_t>(index)];
    }

    InstructionFunction function;
    InstructionFlow flow;
    std::string type;
    bool local;    // false: objects are taken from the whole scene, not from those picked
    bool inverted; // conditions only
    std::vector<CompiledExpression> parameters;
    // Whether evaluating its parameters may pick objects (an object token in one of them).
    bool expressionsPick;
    mutable VariableHint variable;
};

// How an event's conditions make it hold: "AND" every one (stopping at the first false), "OR" at
// least one (all evaluated), any other type whatever they give (all evaluated).
enum class EventConditions : unsigned char
{
    All,
    Any,
    Whatever
};

struct BoundEvent
{
    EventConditions combine = EventConditions::All;
    std::vector<BoundInstruction> conditions;
    std::vector<BoundInstruction> actions;
    std::vector<BoundEvent> events; // run after the actions when the conditions hold
};

// How the type of an event combines its conditions.
EventConditions ConditionsOf(const std::string& eventType);

#endif
