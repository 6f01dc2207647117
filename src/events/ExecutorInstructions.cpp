/*
 * Supplies two ordinary conditions as table functions, and two separate name maps for the
 * instructions that steer the executor. The optimizer asks ConditionFlow or ActionFlow about each
 * name first and searches the table only when the answer is InstructionFlow::None. The executor
 * then branches on the flow stored in the bound instruction; the texts beside it are descriptions.
 */
#include "events/ExecutorInstructions.h"

#include "runtime/RuntimeScene.h"

namespace
{
// "Toujours": always true.
bool CondToujours(RuntimeScene&, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    return true;
}

// "DepartScene": true during the first frame of the scene only.
bool CondDepartScene(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    return scene.firstLoop;
}

InstructionFlow FlowOf(const FlowTable& flows, const std::string& name)
{
    const auto found = flows.find(name);
    // The match is exact, case included: "repeat" gives None where "Repeat" gives the loop.
    return found != flows.end() ? found->second.flow : InstructionFlow::None;
}
} // namespace

void RegisterExecutorInstructions(InstructionTable& table)
{
    table.AddConditions({
        {"Toujours", {CondToujours, "", "Always true.", "always"}},
        {"DepartScene",
         {CondDepartScene, "", "True during the first frame of the scene only.", "the scene has just started"}},
    });
}

const FlowTable& ConditionFlows()
{
    // The executor answers ConditionsFalse after each of these loops, so the event does not run
    // its body again after the passes. With Count 3, and the later conditions holding, the actions
    // run three times in all; with Count 0 they do not run.
    static const FlowTable flows = {
        {"Repeat",
         {InstructionFlow::Repeat, "number Count",
          "Runs the conditions after it, then the actions and sub-events, Count times; the event itself then "
          "counts as false.",
          "repeat {Count} times"}},
        {"ForEach",
         {InstructionFlow::ForEach, "object Object",
          "Runs the rest of the event once for each instance of Object, with that instance alone picked.",
          "for each instance of {Object}"}},
        {"While",
         {InstructionFlow::While, "plain Until",
          "Runs the actions and sub-events, filtered by the conditions after the next one, while the next "
          "condition holds; \"Faux\" or \"False\" as Until loops while it does not.",
          "while the next condition holds (until: {Until})"}},
    };
    return flows;
}

const FlowTable& ActionFlows()
{
    // After an action loop that was not stopped, the executor still goes on to the event's
    // sub-events. With Count 3 the following actions run three times and the sub-events four; with
    // Count 0 those actions are skipped and the sub-events run once.
    static const FlowTable flows = {
        {"Repeat",
         {InstructionFlow::Repeat, "number Count",
          "Runs the actions after it, then the sub-events, Count times; the sub-events then run once more.",
          "repeat {Count} times"}},
        {"ForEach",
         {InstructionFlow::ForEach, "object Object",
          "Runs the actions after it, then the sub-events, once for each instance of Object, alone picked.",
          "for each instance of {Object}"}},
        {"Quit", {InstructionFlow::Quit, "", "Ends the game once this frame's events stop.", "quit the game"}},
        {"Scene",
         {InstructionFlow::Scene, "scene Scene",
          "Plays the scene of that name from the next frame; the events of this frame stop. A name no scene bears "
          "does nothing.",
          "go to the scene {Scene}"}},
    };
    return flows;
}

InstructionFlow ConditionFlow(const std::string& name)
{
    return FlowOf(ConditionFlows(), name);
}

InstructionFlow ActionFlow(const std::string& name)
{
    return FlowOf(ActionFlows(), name);
}
