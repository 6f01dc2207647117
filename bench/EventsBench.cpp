// Picking and event execution over many instances.

#include "events/EventsExecutor.h"
#include "events/EventsOptimizer.h"
#include "events/ObjectsConcerned.h"
#include "events/ParserWrapper.h"
#include "model/Event.h"
#include "model/Game.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/RuntimeScene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
// Half the instances are named Enemy, the others Wall.
void FillScene(RuntimeScene& scene, int instances)
{
    for (int i = 0; i < instances; ++i)
    {
        // Even indices give Enemy and odd ones Wall, so the two names alternate in the list. X
        // equals the index: with 2000 instances the Enemies stand at 0, 2, 4 up to 1998.
        auto object = NewInstance(i % 2 ? "Wall" : "Enemy");
        object->SetX(static_cast<float>(i));
        scene.objects.push_back(object);
    }
}

// The shape of an object condition: every instance of the name taken out, those that pass put back.
void BM_ConditionPickingByName(benchmark::State& state)
{
    Game game;
    RuntimeScene scene(nullptr, &game);
    FillScene(scene, static_cast<int>(state.range(0)));
    const ObjectsConcerned root(&scene.objects, &scene.objectGroups);
    ObjectsConcerned working(root);
    for (auto _ : state)
    {
        // Picking changes the working lists, so each iteration starts again from the untouched
        // root; the cost of this copy is part of the time measured.
        working = root;
        // X stays below 10000 here, so the test passes for every Enemy and all of them are put
        // back.
        for (const auto& object : working.PickAndRemove("Enemy", false))
            if (object->GetX() < 1e9f)
                working.objectsPicked.push_back(object);
        benchmark::DoNotOptimize(working.Pick("Enemy", false).size());
    }
    // Items are all the instances of the scene, Walls included, though only the Enemies are
    // picked.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConditionPickingByName)->Arg(100)->Arg(10000);

// A condition that narrows the picked Enemies to those left of 500 and holds if at least one
// remains. With 2000 instances 250 of the 1000 Enemies pass; with 100 all 50 do.
bool EnemyBelow(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& condition, const Evaluateur&)
{
    bool held = false;
    for (const auto& object : objects.PickAndRemove(condition.GetParameter(0).GetPlainString(), !condition.local))
        if (object->GetX() < 500)
        {
            objects.objectsPicked.push_back(object);
            held = true;
        }
    return held;
}

// Flips visibility, which EnemyBelow does not read, so the condition picks the same Enemies
// however many frames have run.
bool Touch(RuntimeScene&, ObjectsConcerned& objects, const BoundInstruction& action, const Evaluateur&)
{
    for (const auto& object : objects.Pick(action.GetParameter(0).GetPlainString(), !action.local))
        object->SetHidden(!object->IsHidden());
    return true;
}

// A frame of 50 events, each a condition and an action on Enemy and a sub-event acting on Wall.
void BM_EventsFrame(benchmark::State& state)
{
    Game game;
    RuntimeScene scene(nullptr, &game);
    FillScene(scene, static_cast<int>(state.range(0)));
    Event sub;
    sub.actions = {Instruction("Touch", {OVExpression("Wall")}, true)};
    Event event;
    event.conditions = {Instruction("EnemyBelow", {OVExpression("Enemy")}, true)};
    event.actions = {Instruction("Touch", {OVExpression("Enemy")}, true)};
    event.events = {sub};
    // The event is copied 50 times, so its sub-event must already be in place.
    scene.events.assign(50, event);

    // A table of just these two functions keeps the work of real instructions out of the measure;
    // its keys must match the names given to the instructions above.
    InstructionTable table;
    table.conditions["EnemyBelow"] = EnemyBelow;
    table.actions["Touch"] = Touch;
    const std::vector<BoundEvent> bound = EventsOptimizer::OptimizeFunctionsCalls(scene.events, table);
    ParserWrapper parser;
    for (auto _ : state)
        benchmark::DoNotOptimize(EventsExecutor(scene, bound, parser).ExecuteEventsScene());
    // Counts the top-level events only, not their sub-events.
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_EventsFrame)->Arg(100)->Arg(2000);
} // namespace
