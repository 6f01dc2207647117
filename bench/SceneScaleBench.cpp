// A cost that must not grow with the size of the scene: an object call in an event, judged against
// the same call in a scene of one instance. Both sides run in the same iteration, one after the
// other; the benchmark reports the ratio it is judged by. (The frame over many sprites is judged in
// SpriteFrameBench.cpp.)

#include "events/EventsExecutor.h"
#include "events/EventsOptimizer.h"
#include "events/ParserWrapper.h"
#include "events/VariableChange.h"
#include "instructions/AllInstructions.h"
#include "model/Event.h"
#include "model/Game.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/RuntimeScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int otherNames = 50;

template <class Work> double SecondsOf(int times, Work work)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < times; ++i)
        work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// `movers` instances of Mover among one instance of each of 50 other names, the Movers spread
// through the scene's list; one event whose actions set a scene variable from OBJ(Mover[x]).
struct MoverScene
{
    MoverScene(int movers, int calls)
    {
        for (int i = 0; i < movers || i < otherNames; ++i)
        {
            if (i < otherNames)
                scene.objects.push_back(NewInstance("Other" + std::to_string(i)));
            if (i < movers)
            {
                auto mover = NewInstance("Mover");
                mover->SetX(static_cast<float>(i + 5));
                scene.objects.push_back(mover);
            }
        }
        Event event;
        for (int i = 0; i < calls; ++i)
            event.actions.push_back(Instruction(
                "ModVarScene", {OVExpression("a"), OVExpression("OBJ(Mover[x])+10"), OVExpression("=")}, true));
        scene.events = {event};
        bound = EventsOptimizer::OptimizeFunctionsCalls(scene.events, GetInstructionTable());
    }

    void Frame() { benchmark::DoNotOptimize(EventsExecutor(scene, bound, parser).ExecuteEventsScene()); }

    Game game;
    RuntimeScene scene{nullptr, &game};
    std::vector<BoundEvent> bound;
    ParserWrapper parser;
};

// range(0) Movers and range(1) calls per frame, beside one Mover and the same calls.
void BM_ObjectCallScaling(benchmark::State& state)
{
    const int calls = static_cast<int>(state.range(1));
    MoverScene big(static_cast<int>(state.range(0)), calls);
    MoverScene small(1, calls);
    const int framesPerSide = calls > 1 ? 4 : 64;
    double bigSeconds = 0, smallSeconds = 0;
    for (auto _ : state)
    {
        bigSeconds += SecondsOf(framesPerSide, [&] { big.Frame(); });
        smallSeconds += SecondsOf(framesPerSide, [&] { small.Frame(); });
    }
    const Variable* a = FindVariable(big.scene.variables, "a");
    if (!a || a->Getvalue() != 15)
        return state.SkipWithError("the object call did not read the first Mover");
    const double frames = static_cast<double>(state.iterations()) * framesPerSide;
    state.counters["scene_us"] = bigSeconds / frames * 1e6;
    state.counters["one_us"] = smallSeconds / frames * 1e6;
    state.counters["ratio"] = bigSeconds / smallSeconds;
}
BENCHMARK(BM_ObjectCallScaling)->Args({1000, 1})->Args({5000, 1})->Args({5000, 200});

} // namespace
