#include "events/ExecutorInstructions.h"

#include "events/VariableChange.h"
#include "runtime/RuntimeScene.h"

namespace
{
// "Toujours": always true.
bool CondToujours(RuntimeScene&, ObjectsConcerned&, const Instruction&, const Evaluateur&)
{
    return true;
}

// "DepartScene": true during the first frame of the scene only.
bool CondDepartScene(RuntimeScene& scene, ObjectsConcerned&, const Instruction&, const Evaluateur&)
{
    return scene.firstLoop;
}

// P0 variable name, P1 number, P2 modification sign; the variable is created even when the sign
// changes nothing.
bool ModifyNumber(ListVariable& variables, const Instruction& action, const Evaluateur& eval)
{
    Variable& variable = FindOrCreateVariable(variables, PlainParam(action, 0));
    ChangeVariableValue(variable, ReadModifySign(action, 2), [&] { return NumberParam(action, 1, eval); });
    return true;
}

// P0 variable name, P1 text, P2 "=" or "+".
bool ModifyText(ListVariable& variables, const Instruction& action, const Evaluateur& eval, ErrorReport& errors)
{
    Variable& variable = FindOrCreateVariable(variables, PlainParam(action, 0));
    ChangeVariableText(
        variable, ReadModifySign(action, 2), [&] { return TextParam(action, 1, eval); }, errors);
    return true;
}

bool ActModVarScene(RuntimeScene& scene, ObjectsConcerned&, const Instruction& action, const Evaluateur& eval)
{
    return ModifyNumber(scene.variables, action, eval);
}

bool ActModVarSceneTxt(RuntimeScene& scene, ObjectsConcerned&, const Instruction& action, const Evaluateur& eval)
{
    return ModifyText(scene.variables, action, eval, scene.errors);
}

bool ActModVarGlobal(RuntimeScene& scene, ObjectsConcerned&, const Instruction& action, const Evaluateur& eval)
{
    return ModifyNumber(*scene.gameVariables, action, eval);
}

bool ActModVarGlobalTxt(RuntimeScene& scene, ObjectsConcerned&, const Instruction& action, const Evaluateur& eval)
{
    return ModifyText(*scene.gameVariables, action, eval, scene.errors);
}

InstructionFlow FlowOf(const FlowTable& flows, const std::string& name)
{
    const auto found = flows.find(name);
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
    table.AddActions({
        {"ModVarScene",
         {ActModVarScene, "plain Variable, number Value, modify Sign",
          "Changes the scene variable by the sign, creating it when missing.",
          "change the scene variable {Variable}: {Sign} {Value}"}},
        {"ModVarSceneTxt",
         {ActModVarSceneTxt, "plain Variable, text Text, modify Sign",
          "Sets (\"=\") or appends to (\"+\") the text of the scene variable, creating it when missing.",
          "change the text of the scene variable {Variable}: {Sign} {Text}"}},
        {"ModVarGlobal",
         {ActModVarGlobal, "plain Variable, number Value, modify Sign",
          "Changes the game variable by the sign, creating it when missing; game variables last across scenes.",
          "change the game variable {Variable}: {Sign} {Value}"}},
        {"ModVarGlobalTxt",
         {ActModVarGlobalTxt, "plain Variable, text Text, modify Sign",
          "Sets (\"=\") or appends to (\"+\") the text of the game variable, creating it when missing.",
          "change the text of the game variable {Variable}: {Sign} {Text}"}},
    });
}

const FlowTable& ConditionFlows()
{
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
