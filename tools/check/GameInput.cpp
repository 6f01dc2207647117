/*
 * Walks the events of a game's scenes, sub-events included, and gathers in one GameInput the keys
 * and joysticks their instructions name. The instruction table gives the kind of each parameter,
 * and the kind decides whether its text matters. Results only accumulate, so the order of the walk
 * does not change them.
 */
#include "check/GameInput.h"

#include "check/Catalogue.h"
#include "check/CheckContext.h"
#include "events/InstructionTable.h"
#include "instructions/InputNames.h"
#include "model/Game.h"

namespace
{
void ReadParameter(GameInput& input, ParameterKind kind, const std::string& text)
{
    if (kind == ParameterKind::Joystick || kind == ParameterKind::Axis)
        input.joysticks = true;
    if (kind != ParameterKind::Key)
        return;
    // A computed text cannot be resolved here, so it widens the answer to any key; a literal that
    // names no known key adds nothing.
    if (!IsLiteralText(text))
        input.anyKey = true;
    else if (const auto key = KeyNamed(text))
        input.keys.insert(*key);
}

void ReadInstructions(GameInput& input, const InstructionTable& table, const std::vector<Instruction>& instructions,
                      bool condition)
{
    for (const Instruction& instruction : instructions)
    {
        const auto parameters = InstructionParameters(instruction.type, condition, table);
        if (!parameters)
            continue;
        // Stops at the shorter list: an instruction may carry fewer or more parameters than its
        // table entry.
        for (std::size_t i = 0; i < parameters->size() && i < instruction.parameters.size(); ++i)
            ReadParameter(input, (*parameters)[i].kind, instruction.parameters[i].GetPlainString());
    }
}

void ReadEvents(GameInput& input, const InstructionTable& table, const std::vector<Event>& events)
{
    for (const Event& event : events)
    {
        ReadInstructions(input, table, event.conditions, true);
        ReadInstructions(input, table, event.actions, false);
        ReadEvents(input, table, event.events);
    }
}
} // namespace

GameInput InputTheGameReads(const Game& game, const InstructionTable& table)
{
    GameInput input;
    for (const Scene& scene : game.scenes)
        ReadEvents(input, table, scene.events);
    return input;
}
