// Variables of objects, the scene and the game, named timers, the speed of game time, plain
// comparisons and the background colour.
#include "events/VariableChange.h"
#include "instructions/Registration.h"
#include "instructions/Shapes.h"
#include "runtime/RuntimeScene.h"

#include <algorithm>

namespace
{
// ---- Shared rules --------------------------------------------------------------------------

// The variable's value compared with the expected number; a missing variable (null) counts as 0.
bool CompareValue(const Variable* variable, CompareSign sign, double expected)
{
    // A null pointer is read as 0, so a missing variable tested with "=" against 0 holds, and with
    // ">" against 5 does not. Testing the pointer here lets the scene, game and object conditions
    // pass on a FindVariable result without checking it first.
    return Compare(variable ? variable->Getvalue() : 0, sign, expected);
}

// Texts take only "=" and "!="; a missing variable counts as empty text.
bool CompareText(const Variable* variable, CompareSign sign, const std::string& expected)
{
    // One branch of the conditional is a temporary, so its result is a temporary string too, and
    // binding it to a const reference keeps it alive until the function returns.
    const std::string& text = variable ? variable->Gettexte() : std::string();
    if (sign == CompareSign::Equal)
        return text == expected;
    if (sign == CompareSign::NotEqual)
        return text != expected;
    // An ordering sign such as "<" ends here as false. VariableTextCondition applies the inversion
    // afterwards, so an inverted condition with such a sign comes out true.
    return false;
}

// P0 variable name, P1 number, P2 comparison sign; no context object.
bool VariableCondition(const ListVariable& list, const BoundInstruction& condition, const Evaluateur& eval)
{
    // The number is evaluated even when the variable is missing. condition.variable belongs to the
    // instruction rather than to the list; the object conditions, which search a different list
    // for each instance, call FindVariable without it.
    const bool held = CompareValue(FindVariable(list, PlainParam(condition, 0), condition.variable),
                                   ReadCompareSign(condition, 2), NumberParam(condition, 1, eval));
    // Comparing two booleans with != flips the result exactly when the condition is inverted: held
    // true and inverted true give false, held false and inverted true give true.
    return held != condition.inverted;
}

// P0 variable name, P1 text, P2 "=" or "!=".
bool VariableTextCondition(const ListVariable& list, const BoundInstruction& condition, const Evaluateur& eval)
{
    // Same path as VariableCondition, but with the text of P1. A missing variable tested with "!="
    // against "abc" is held, so the plain condition is true and the inverted one false.
    const bool held = CompareText(FindVariable(list, PlainParam(condition, 0), condition.variable),
                                  ReadCompareSign(condition, 2), TextParam(condition, 1, eval));
    return held != condition.inverted;
}

// P0 variable name.
bool VariableDefinedCondition(const ListVariable& list, const BoundInstruction& condition)
{
    // Only the presence of the name counts, not the value: a variable holding 0 is defined, while
    // VariableCondition cannot tell it from a missing one. The list is const, so asking does not
    // add the variable.
    return (FindVariable(list, PlainParam(condition, 0), condition.variable) != nullptr) != condition.inverted;
}

// Searches in order and returns the first timer whose name matches exactly, upper and lower case
// being distinct, or null when there is none. It never adds a timer, which is why the conditions
// use it directly while the actions go through TimerOfAction.
ManualTimer* FindTimer(RuntimeScene& scene, const std::string& name)
{
    const auto found = std::find_if(scene.timers.begin(), scene.timers.end(),
                                    [&name](const ManualTimer& timer) { return timer.name == name; });
    // The pointer leads to the element inside scene.timers, not to a copy, so a change made
    // through it reaches the scene. It is good only while that element stays in place, so use it
    // at once rather than keeping it.
    return found != scene.timers.end() ? &*found : nullptr;
}

// The timer named by P0, appended when the scene has none of that name.
ManualTimer& TimerOfAction(RuntimeScene& scene, const BoundInstruction& action, const Evaluateur& eval)
{
    // The name is an evaluated text, so it can be computed by the game. It is evaluated once and
    // kept, so that the search and the creation below use the same name.
    const std::string name = TextParam(action, 0, eval);
    if (ManualTimer* timer = FindTimer(scene, name))
        return *timer;
    // Reached only after the search has failed, so this function never adds a second timer of the
    // same name; FindTimer would not reach a duplicate, since it stops at the first match.
    scene.timers.emplace_back(name);
    return scene.timers.back();
}

// P0 variable name, P1 number, P2 modification sign; the variable is created even when the sign
// changes nothing.
bool ModifyVariable(ListVariable& variables, const BoundInstruction& action, const Evaluateur& eval)
{
    // The variable is found or created before the new value is computed, so an expression in P1
    // that reads this same variable finds it already present.
    Variable& variable = FindOrCreateVariable(variables, PlainParam(action, 0), action.variable);
    // The number is handed over as a function, not as a value: P1 is evaluated only if and when
    // ChangeVariableValue calls it. Computing it beforehand would run the expression even for a
    // sign that changes nothing.
    ChangeVariableValue(variable, ReadModifySign(action, 2), [&] { return NumberParam(action, 1, eval); });
    return true;
}

// P0 variable name, P1 text, P2 "=" or "+".
bool ModifyVariableText(ListVariable& variables, const BoundInstruction& action, const Evaluateur& eval,
                        ErrorReport& errors)
{
    Variable& variable = FindOrCreateVariable(variables, PlainParam(action, 0), action.variable);
    // As with numbers, the text is evaluated on demand. The error report goes along so that
    // ChangeVariableText has somewhere to put a message; the numeric counterpart takes none.
    ChangeVariableText(
        variable, ReadModifySign(action, 2), [&] { return TextParam(action, 1, eval); }, errors);
    return true;
}

// A component truncated toward zero; one that is not a finite number leaves it as it was.
void SetComponent(int& component, const CompiledExpression& expression, const Evaluateur& eval)
{
    // The current component is the fallback when TruncToInt gives no value. For example, 127.9
    // becomes 127, whereas a NaN keeps the number already there. No 0 to 255 range is imposed in
    // this function.
    component = TruncToInt(eval.EvalExp(expression)).value_or(component);
}

// ---- Conditions ----------------------------------------------------------------------------

// "Egal": P0 = P1 exactly, as doubles.
bool CondEgal(RuntimeScene&, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    // There is no tolerance: 0.1 + 0.2 is not equal to 0.3 in doubles. NaN equals nothing, itself
    // included, so with a NaN on either side the plain condition is false and the inverted one
    // true.
    return (NumberParam(condition, 0, eval) == NumberParam(condition, 1, eval)) != condition.inverted;
}

bool CondVarScene(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return VariableCondition(scene.variables, condition, eval);
}

bool CondVarSceneTxt(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return VariableTextCondition(scene.variables, condition, eval);
}

// The evaluator is left unnamed because P0, the variable's name, is taken as written and there is
// no expression to evaluate.
bool CondVarSceneDef(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur&)
{
    return VariableDefinedCondition(scene.variables, condition);
}

// The game's variables are reached through a pointer that is dereferenced without a test, so
// scene.gameVariables must be set before any condition or action on game variables runs.
bool CondVarGlobal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return VariableCondition(*scene.gameVariables, condition, eval);
}

bool CondVarGlobalTxt(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return VariableTextCondition(*scene.gameVariables, condition, eval);
}

bool CondVarGlobalDef(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur&)
{
    return VariableDefinedCondition(*scene.gameVariables, condition);
}

// "VarObjet": P0 object, P1 variable name, P2 number, P3 comparison sign.
bool CondVarObjet(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& condition, const Evaluateur& eval)
{
    const std::string& name = PlainParam(condition, 1);
    // The name and the sign are the same for each instance, so they are read once, outside the
    // lambda. Only the expected value is evaluated per instance.
    const CompareSign sign = ReadCompareSign(condition, 3);
    // The lambda gives the plain result for one object and does not look at condition.inverted;
    // the condition itself goes to ObjectCondition. The object is also passed to NumberParam, so
    // P2 is evaluated with that instance as its context and may differ from one instance to the
    // next.
    return ObjectCondition(
        objects, condition, eval,
        [&](const ObjPtr& object)
        { return CompareValue(FindVariable(object->variables, name), sign, NumberParam(condition, 2, eval, object)); });
}

// "VarObjetTxt": P0 object, P1 variable name, P2 text, P3 "=" or "!=".
bool CondVarObjetTxt(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& condition,
                     const Evaluateur& eval)
{
    const std::string& name = PlainParam(condition, 1);
    const CompareSign sign = ReadCompareSign(condition, 3);
    // Same scheme as CondVarObjet, with P2 evaluated as a text for each instance. A sign other
    // than "=" and "!=" makes the lambda false for each object it is given.
    return ObjectCondition(
        objects, condition, eval,
        [&](const ObjPtr& object)
        { return CompareText(FindVariable(object->variables, name), sign, TextParam(condition, 2, eval, object)); });
}

// "VarObjetDef": P0 object, P1 variable name.
bool CondVarObjetDef(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& condition,
                     const Evaluateur& eval)
{
    const std::string& name = PlainParam(condition, 1);
    // Tells a missing variable from one that holds 0, which "VarObjet" with "=" and 0 would both
    // accept.
    return ObjectCondition(objects, condition, eval,
                           [&](const ObjPtr& object) { return FindVariable(object->variables, name) != nullptr; });
}

// "Timer": P0 seconds, P1 timer name. A timer that does not exist yet counts as elapsed, whatever
// the inversion, so that an event can start it the first time.
bool CondTimer(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    const ManualTimer* timer = FindTimer(scene, TextParam(condition, 1, eval));
    // This return comes before the inversion and before P0 is evaluated. Until some action creates
    // the timer, both the plain and the inverted condition are true; moving the test into the
    // comparison below would make the inverted one false.
    if (!timer)
        return true;
    // The bound is included: with P0 at 2, a timer at exactly 2 counts as elapsed, and one at 1.9
    // does not. Inversion swaps the two.
    return (timer->time >= NumberParam(condition, 0, eval)) != condition.inverted;
}

// "TimerPaused": P0 timer name; a missing timer is false whatever the inversion.
bool CondTimerPaused(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    const ManualTimer* timer = FindTimer(scene, TextParam(condition, 0, eval));
    // The != binds tighter than &&, so this reads as timer && (paused != inverted). A running
    // timer satisfies the inverted condition, but a missing one satisfies neither form; inverting
    // the whole expression instead would make a missing timer true.
    return timer && timer->paused != condition.inverted;
}

// "TimeScale": P0 number, P1 comparison sign.
bool CondTimeScale(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    // The scale was narrowed to float by ActChangeTimeScale, while P0 has not been, so a fraction
    // such as 0.1 does not reach this comparison as the same number on both sides.
    const bool held = Compare(scene.timeScale, ReadCompareSign(condition, 1), NumberParam(condition, 0, eval));
    return held != condition.inverted;
}

// ---- Actions -------------------------------------------------------------------------------

bool ActModVarScene(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return ModifyVariable(scene.variables, action, eval);
}

bool ActModVarSceneTxt(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return ModifyVariableText(scene.variables, action, eval, scene.errors);
}

bool ActModVarGlobal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return ModifyVariable(*scene.gameVariables, action, eval);
}

// The variable belongs to the game, but messages still go to the error report of the scene that
// runs the action.
bool ActModVarGlobalTxt(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return ModifyVariableText(*scene.gameVariables, action, eval, scene.errors);
}

// "ModVarObjet": P0 object, P1 variable name (created if missing), P2 number, P3 sign.
bool ActModVarObjet(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& action, const Evaluateur& eval)
{
    const std::string& name = PlainParam(action, 1);
    const ModifySign sign = ReadModifySign(action, 3);
    // Each instance has its own list, so the variable is looked up, and created if need be, once
    // per instance. P2 is evaluated with that instance as context, so an expression can give each
    // one a different number.
    return ObjectAction(objects, action,
                        [&](const ObjPtr& object)
                        {
                            ChangeVariableValue(FindOrCreateVariable(object->variables, name), sign,
                                                [&] { return NumberParam(action, 2, eval, object); });
                        });
}

// "ModVarObjetTxt": P0 object, P1 variable name (created if missing), P2 text, P3 "=" or "+".
bool ActModVarObjetTxt(RuntimeScene& scene, ObjectsConcerned& objects, const BoundInstruction& action,
                       const Evaluateur& eval)
{
    const std::string& name = PlainParam(action, 1);
    const ModifySign sign = ReadModifySign(action, 3);
    return ObjectAction(objects, action,
                        [&](const ObjPtr& object)
                        {
                            // The scene serves only for its error report here; the variable comes
                            // from the object's own list.
                            ChangeVariableText(
                                FindOrCreateVariable(object->variables, name), sign,
                                [&] { return TextParam(action, 2, eval, object); }, scene.errors);
                        });
}

// "ResetTimer": P0 timer name; the pause state stays.
bool ActResetTimer(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    // Creating the timer here is what ends the "not yet started" state of the "Timer" condition.
    // With P0 at 3, that condition is true while the timer is missing; once this action has run,
    // it is false until the timer's time reaches 3.
    TimerOfAction(scene, action, eval).time = 0;
    return true;
}

bool ActPauseTimer(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    // Pausing an unknown timer creates it already paused. From then on the "Timer" condition
    // compares its time instead of taking the shortcut for a missing timer.
    TimerOfAction(scene, action, eval).paused = true;
    return true;
}

bool ActUnPauseTimer(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    // Only the flag changes. The time gathered before the pause is kept, so a timer paused at 4
    // goes on from 4; going back to 0 takes "ResetTimer".
    TimerOfAction(scene, action, eval).paused = false;
    return true;
}

// "ChangeTimeScale": P0 number, any value, zero and negative included.
bool ActChangeTimeScale(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    // The conversion to float rounds: 0.5 is kept exactly, but 0.1 becomes about 0.1000000015.
    scene.timeScale = static_cast<float>(NumberParam(action, 0, eval));
    return true;
}

// "SceneBackground": P0 as written, "red;green;blue", each part a numeric expression. Fewer than
// three parts change nothing.
bool ActSceneBackground(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    const std::vector<CompiledExpression>& parts = SemicolonPieces(action, 0);
    // This must come before the indexing below, which reads parts 0, 1 and 2. Parts after the
    // third are ignored.
    if (parts.size() < 3)
        return true;
    // The components are stored one by one, each on its own terms. If only the green part is not a
    // finite number, red and blue still change and green stays as it was.
    SetComponent(scene.backgroundColorR, parts[0], eval);
    SetComponent(scene.backgroundColorG, parts[1], eval);
    SetComponent(scene.backgroundColorB, parts[2], eval);
    return true;
}
} // namespace

// The handlers above are local to this file, so the tables filled here are how the rest of the
// program reaches them. Each entry gives the instruction's name, its handler, its parameters, a
// description and a sentence whose braces repeat parameter names. The order of the parameters is
// the order of the indices in the handler: "plain Variable, number Value, compare Sign" matches
// PlainParam 0, NumberParam 1 and ReadCompareSign 2. Reordering one side without the other makes
// the handler read the wrong parameter.
void RegisterVariableInstructions(InstructionTable& table)
{
    table.AddConditions({
        {"Egal",
         {CondEgal, "number A, number B", "True when A and B are exactly equal, as double-precision numbers.",
          "{A} is equal to {B}"}},
        {"VarScene",
         {CondVarScene, "plain Variable, number Value, compare Sign",
          "True when the scene variable compared with Value holds; a missing variable counts as 0.",
          "the scene variable {Variable} {Sign} {Value}"}},
        {"VarSceneTxt",
         {CondVarSceneTxt, "plain Variable, text Text, compare Sign",
          "True when the scene variable's text equals (\"=\") or differs from (\"!=\") Text; other signs are "
          "false.",
          "the text of the scene variable {Variable} {Sign} {Text}"}},
        {"VarSceneDef",
         {CondVarSceneDef, "plain Variable", "True when the scene has a variable of that name.",
          "the scene variable {Variable} exists"}},
        {"VarGlobal",
         {CondVarGlobal, "plain Variable, number Value, compare Sign",
          "True when the game variable compared with Value holds; a missing variable counts as 0.",
          "the game variable {Variable} {Sign} {Value}"}},
        {"VarGlobalTxt",
         {CondVarGlobalTxt, "plain Variable, text Text, compare Sign",
          "True when the game variable's text equals (\"=\") or differs from (\"!=\") Text; other signs are "
          "false.",
          "the text of the game variable {Variable} {Sign} {Text}"}},
        {"VarGlobalDef",
         {CondVarGlobalDef, "plain Variable", "True when the game has a variable of that name.",
          "the game variable {Variable} exists"}},
        {"VarObjet",
         {CondVarObjet, "object Object, plain Variable, number Value, compare Sign",
          "Picks the instances whose variable compared with Value holds; a missing variable counts as 0.",
          "the variable {Variable} of {Object} {Sign} {Value}"}},
        {"VarObjetTxt",
         {CondVarObjetTxt, "object Object, plain Variable, text Text, compare Sign",
          "Picks the instances whose variable's text equals (\"=\") or differs from (\"!=\") Text.",
          "the text of the variable {Variable} of {Object} {Sign} {Text}"}},
        {"VarObjetDef",
         {CondVarObjetDef, "object Object, plain Variable", "Picks the instances that have a variable of that name.",
          "{Object} has a variable {Variable}"}},
        {"Timer",
         {CondTimer, "number Seconds, timer Timer",
          "True when the timer has run at least Seconds of game time; a timer not yet started counts as elapsed.",
          "the timer {Timer} has run {Seconds} seconds"}},
        {"TimerPaused",
         {CondTimerPaused, "timer Timer", "True when the timer exists and is paused.", "the timer {Timer} is paused"}},
        {"TimeScale",
         {CondTimeScale, "number Scale, compare Sign", "True when the speed of game time compared with Scale holds.",
          "the speed of time {Sign} {Scale}"}},
    });
    // The handlers that change variables read their last parameter with ReadModifySign, hence the
    // kind "modify" where conditions have "compare". In the object forms the object comes first,
    // which moves the name, value and sign one index further than in the scene and game forms.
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
        {"ModVarObjet",
         {ActModVarObjet, "object Object, plain Variable, number Value, modify Sign",
          "Changes the variable of each instance by the sign, creating it when missing.",
          "change the variable {Variable} of {Object}: {Sign} {Value}"}},
        {"ModVarObjetTxt",
         {ActModVarObjetTxt, "object Object, plain Variable, text Text, modify Sign",
          "Sets (\"=\") or appends to (\"+\") the text of the variable of each instance, creating it when "
          "missing.",
          "change the text of the variable {Variable} of {Object}: {Sign} {Text}"}},
        {"ResetTimer",
         {ActResetTimer, "timer Timer",
          "Sets the timer back to 0, starting it when missing; a paused timer stays paused.",
          "reset the timer {Timer}"}},
        {"PauseTimer",
         {ActPauseTimer, "timer Timer", "Pauses the timer, creating it when missing.", "pause the timer {Timer}"}},
        {"UnPauseTimer",
         {ActUnPauseTimer, "timer Timer", "Lets the timer run again, creating it when missing.",
          "let the timer {Timer} run again"}},
        {"ChangeTimeScale",
         {ActChangeTimeScale, "number Scale", "Sets the speed of game time: 1 is normal, 0 stops it.",
          "set the speed of time to {Scale}"}},
        {"SceneBackground",
         {ActSceneBackground, "colour Colour",
          "Sets the background colour from Colour written \"red;green;blue\", each part a numeric expression.",
          "set the background colour to {Colour}"}},
    });
}
