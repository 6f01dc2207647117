#include "events/ExecutorInstructions.h"

#include "events/VariableChange.h"
#include "model/Game.h"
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
bool ModifyText(ListVariable& variables, const Instruction& action, const Evaluateur& eval)
{
    Variable& variable = FindOrCreateVariable(variables, PlainParam(action, 0));
    ChangeVariableText(variable, ReadModifySign(action, 2), [&] { return TextParam(action, 1, eval); });
    return true;
}

bool ActModVarScene(RuntimeScene& scene, ObjectsConcerned&, const Instruction& action, const Evaluateur& eval)
{
    return ModifyNumber(scene.variables, action, eval);
}

bool ActModVarSceneTxt(RuntimeScene& scene, ObjectsConcerned&, const Instruction& action, const Evaluateur& eval)
{
    return ModifyText(scene.variables, action, eval);
}

bool ActModVarGlobal(RuntimeScene& scene, ObjectsConcerned&, const Instruction& action, const Evaluateur& eval)
{
    return ModifyNumber(scene.game->variables, action, eval);
}

bool ActModVarGlobalTxt(RuntimeScene& scene, ObjectsConcerned&, const Instruction& action, const Evaluateur& eval)
{
    return ModifyText(scene.game->variables, action, eval);
}

InstructionFlow FlowOf(const std::unordered_map<std::string, InstructionFlow>& flows, const std::string& name)
{
    const auto found = flows.find(name);
    return found != flows.end() ? found->second : InstructionFlow::None;
}
}

void RegisterExecutorInstructions(InstructionTable& table)
{
    table.conditions.insert({
        {"Toujours", CondToujours},
        {"DepartScene", CondDepartScene},
    });
    table.actions.insert({
        {"ModVarScene", ActModVarScene},
        {"ModVarSceneTxt", ActModVarSceneTxt},
        {"ModVarGlobal", ActModVarGlobal},
        {"ModVarGlobalTxt", ActModVarGlobalTxt},
    });
}

InstructionFlow ConditionFlow(const std::string& name)
{
    static const std::unordered_map<std::string, InstructionFlow> flows = {
        {"Repeat", InstructionFlow::Repeat},
        {"ForEach", InstructionFlow::ForEach},
        {"While", InstructionFlow::While},
    };
    return FlowOf(flows, name);
}

InstructionFlow ActionFlow(const std::string& name)
{
    static const std::unordered_map<std::string, InstructionFlow> flows = {
        {"Repeat", InstructionFlow::Repeat},
        {"ForEach", InstructionFlow::ForEach},
        {"Quit", InstructionFlow::Quit},
        {"Scene", InstructionFlow::Scene},
    };
    return FlowOf(flows, name);
}
