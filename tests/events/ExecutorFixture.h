/*
 * Turns events written in a few lines into one executed frame and lets a test see the outcome. A
 * test fills the scene with instances and events; Run binds those events to the instruction table
 * and executes them. The test instructions write their effects into variables of the scene and its
 * instances, where the reading helpers find them. These variables last as long as the scene, so
 * traces and counts add up over several runs unless the test clears them.
 */
#ifndef ORVANE_TESTS_EVENTS_EXECUTORFIXTURE_H
#define ORVANE_TESTS_EVENTS_EXECUTORFIXTURE_H

// A runtime scene without a window whose events are bound to a table of small test instructions
// (plus every real one), and helpers to build events and read what they did.
//
// Test instructions: conditions "TestTrue" and "TestFalse" and action "TestTrace" append their
// label (P0) to the scene text variable "trace"; condition "TestPosXBelow" (P0 object, P1 number)
// keeps the instances whose X is below P1; action "TestCount" (P0 object) adds 1 to the variable
// "count" of each instance it picks; condition "TestVarBelow" (P0 scene variable, P1 number).

#include "events/Evaluateur.h"
#include "events/EventsExecutor.h"
#include "events/EventsOptimizer.h"
#include "events/ObjectsConcerned.h"
#include "events/ParserWrapper.h"
#include "events/VariableChange.h"
#include "instructions/AllInstructions.h"
#include "model/Event.h"
#include "model/Game.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/RuntimeScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testinstructions
{
// Gives the parameter as it was written, without evaluating it, so labels and object names are
// taken literally.
inline const std::string& Plain(const BoundInstruction& instruction, int index)
{
    return instruction.GetParameter(index).GetPlainString();
}

// Adds the label and a space after what is already there, so the order of the labels is the order
// of evaluation. Its true result serves directly as the answer of a condition or an action.
inline bool Trace(RuntimeScene& scene, const BoundInstruction& instruction)
{
    Variable& trace = FindOrCreateVariable(scene.variables, "trace");
    trace.Settexte(trace.Gettexte() + Plain(instruction, 0) + " ");
    return true;
}

inline bool TestTrue(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur&)
{
    return Trace(scene, condition);
}

inline bool TestFalse(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur&)
{
    // The label is written before the condition fails, so a trace shows that it was evaluated.
    Trace(scene, condition);
    return false;
}

inline bool TestTrace(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur&)
{
    return Trace(scene, action);
}

// Takes the candidates out of the picks and puts back those that pass, so the actions after it see
// only these. It holds when at least one instance was kept.
inline bool TestPosXBelow(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& condition,
                          const Evaluateur& eval)
{
    bool held = false;
    for (const auto& object : objects.PickAndRemove(Plain(condition, 0), !condition.local))
        if ((object->GetX() < eval.EvalExp(condition.GetParameter(1), object)) != condition.inverted)
        {
            objects.objectsPicked.push_back(object);
            held = true;
        }
    return held;
}

inline bool TestCount(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& action, const Evaluateur&)
{
    // An instance that stands twice in the picks is counted twice, which is how tests notice
    // duplicate entries.
    for (const auto& object : objects.Pick(Plain(action, 0), !action.local))
    {
        Variable& count = FindOrCreateVariable(object->variables, "count");
        count.Setvalue(count.Getvalue() + 1);
    }
    return true;
}

inline bool TestVarBelow(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition,
                         const Evaluateur& eval)
{
    const Variable* variable = FindVariable(scene.variables, Plain(condition, 0));
    // A missing variable counts as 0 and is not created by the test.
    const double value = variable ? variable->Getvalue() : 0;
    return (value < eval.EvalExp(condition.GetParameter(1))) != condition.inverted;
}

// Every real instruction and the test ones.
inline const InstructionTable& TestTable()
{
    // Built once, on first use, and kept until the program ends. The test instructions go into a
    // copy, so the real table stays as it is. An insert does not replace an existing entry, so a
    // test name must differ from the real ones.
    static const InstructionTable table = []
    {
        InstructionTable built = GetInstructionTable();
        built.conditions.insert({{"TestTrue", TestTrue},
                                 {"TestFalse", TestFalse},
                                 {"TestPosXBelow", TestPosXBelow},
                                 {"TestVarBelow", TestVarBelow}});
        built.actions.insert({{"TestTrace", TestTrace}, {"TestCount", TestCount}});
        return built;
    }();
    return table;
}
} // namespace testinstructions

class ExecutorFixture : public testing::Test
{
protected:
    ExecutorFixture()
    {
        // Scene requests are answered with an index in this list: 0 for Menu, 1 for Level and 2
        // for End.
        game.scenes.resize(3);
        game.scenes[0].name = "Menu";
        game.scenes[1].name = "Level";
        game.scenes[2].name = "End";
    }

    // The instance goes at the end of the scene's list, and the caller shares its ownership. Tests
    // rely on this order when they read the scene by index.
    std::shared_ptr<RuntimeObject> AddInstance(const std::string& name, float x = 0)
    {
        auto instance = NewInstance(name);
        instance->SetX(x);
        scene.objects.push_back(instance);
        return instance;
    }

    std::vector<std::shared_ptr<RuntimeObject>> AddInstances(const std::string& name, const std::vector<float>& xs)
    {
        std::vector<std::shared_ptr<RuntimeObject>> added;
        for (float x : xs)
            added.push_back(AddInstance(name, x));
        return added;
    }

    void AddGroup(const std::string& name, const std::vector<std::string>& members)
    {
        ObjectGroup group;
        group.name = name;
        group.objects = members;
        scene.objectGroups.push_back(group);
    }

    // By default an instruction is local, so it works on the instances already picked, and is not
    // inverted.
    static Instruction Make(const std::string& type, const std::vector<std::string>& parameters = {}, bool local = true,
                            bool inverted = false)
    {
        std::vector<OVExpression> expressions(parameters.begin(), parameters.end());
        return Instruction(type, expressions, local, inverted);
    }

    static Event MakeEvent(const std::vector<Instruction>& conditions, const std::vector<Instruction>& actions,
                           const std::vector<Event>& subEvents = {}, const std::string& type = "AND")
    {
        Event event;
        event.type = type;
        event.conditions = conditions;
        event.actions = actions;
        event.events = subEvents;
        return event;
    }

    // One frame of the scene's events, bound to the test table.
    FrameResult Run()
    {
        // Binding again at each run takes in the changes a test made to the scene's events since
        // the last one. The bound events are kept in a local so that they outlive the executor
        // that reads them.
        const std::vector<BoundEvent> bound =
            EventsOptimizer::OptimizeFunctionsCalls(scene.events, testinstructions::TestTable());
        return EventsExecutor(scene, bound, parser).ExecuteEventsScene();
    }

    std::string Trace() const { return SceneText("trace"); }

    std::string SceneText(const std::string& name) const
    {
        const Variable* variable = FindVariable(scene.variables, name);
        // A missing variable reads as an empty text, just like an empty one. A test that must tell
        // them apart looks the variable up itself.
        return variable ? variable->Gettexte() : "";
    }

    double SceneValue(const std::string& name) const
    {
        const Variable* variable = FindVariable(scene.variables, name);
        return variable ? variable->Getvalue() : 0;
    }

    static double Count(const std::shared_ptr<RuntimeObject>& object)
    {
        const Variable* count = FindVariable(object->variables, "count");
        // An instance that was never counted has no such variable and gives 0.
        return count ? count->Getvalue() : 0;
    }

    static std::vector<double> Counts(const std::vector<std::shared_ptr<RuntimeObject>>& objects)
    {
        std::vector<double> counts;
        for (const auto& object : objects)
            counts.push_back(Count(object));
        return counts;
    }

    // The game must be declared before the scene, which receives its address when it is built and
    // is destroyed first.
    Game game;
    RuntimeScene scene{nullptr, &game};
    ParserWrapper parser;
};

#endif
