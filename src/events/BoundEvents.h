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

// A condition or an action bound to what runs it. Without a function or a flow, the executor
// reports it as unknown each time it runs.
struct BoundInstruction
{
    explicit BoundInstruction(const Instruction& instruction, InstructionFunction function = nullptr,
                              InstructionFlow flow = InstructionFlow::None);

    // Parameter index, or CompiledExpression::missing when there is none at that index.
    const CompiledExpression& GetParameter(int index) const;

    InstructionFunction function;
    InstructionFlow flow;
    std::string type;
    bool local;    // false: objects are taken from the whole scene, not from those picked
    bool inverted; // conditions only
    std::vector<CompiledExpression> parameters;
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
