// Event logic at the scale of a game of bullets and particles, the player's side of
// bench/event-logic (which runs LÖVE's same Lua beside it): four workloads, each a frame of events
// run through the real table, binding and executor.
//
// - movers/N: N instances of Mob, 20 events without conditions, each one action on all of them.
// - events/500: 500 events of 1 to 3 conditions (scene variables, PosX on 10 objects of 3
//   instances), one action each.
// - boxes/N and pixels/N: "CollisionNP" and "Collision" between N Bullets (8 x 8) and N Enemies
//   (16 x 16) spread over a square of side 100 sqrt(N), all moving.
//
// Each benchmark plays ORVANE_LOGIC_FRAMES frames (3 by default, for the smoke run) after one to
// warm up, and reports the main thread's CPU time per frame, the units of work of a frame (object-
// actions, events, pairs) and a checksum of the state it ends in, which bench/event-logic compares
// with LÖVE's.

#include "ThreadSeconds.h"
#include "events/EventsExecutor.h"
#include "events/EventsOptimizer.h"
#include "events/ParserWrapper.h"
#include "events/VariableChange.h"
#include "instructions/AllInstructions.h"
#include "model/Event.h"
#include "model/Game.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/RuntimeScene.h"

#include <SFML/Graphics/Image.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
int FramesToTime()
{
    const char* frames = std::getenv("ORVANE_LOGIC_FRAMES");
    const int count = frames ? std::atoi(frames) : 0;
    return count > 0 ? count : 3;
}

// The generator both sides draw their scenes from (Park and Miller's), exact in Lua's doubles.
struct SceneRandom
{
    std::int64_t seed = 1;
    std::int64_t Next(std::int64_t below)
    {
        seed = seed * 16807 % 2147483647;
        return seed % below;
    }
};

Instruction Make(const char* type, const std::vector<std::string>& parameters)
{
    std::vector<OVExpression> expressions(parameters.begin(), parameters.end());
    return Instruction(type, expressions, true);
}

// A scene and its bound events; Frame() runs them once, as the player's frame does.
struct LogicScene
{
    explicit LogicScene(RuntimeScene& scene_) : scene(scene_) {}

    void Bind() { bound = EventsOptimizer::OptimizeFunctionsCalls(scene.events, GetInstructionTable()); }
    void Frame() { benchmark::DoNotOptimize(EventsExecutor(scene, bound, parser).ExecuteEventsScene()); }

    RuntimeScene& scene;
    std::vector<BoundEvent> bound;
    ParserWrapper parser;
};

double SceneVariable(const RuntimeScene& scene, const std::string& name)
{
    const Variable* variable = FindVariable(scene.variables, name);
    return variable ? variable->Getvalue() : 0;
}

// Binds the scene's events, plays the frames, `before` each one, and reports their cost and the
// checksum.
template <class Before, class Checksum>
void TimeFrames(benchmark::State& state, RuntimeScene& scene, Before before, Checksum checksum)
{
    LogicScene logic(scene);
    logic.Bind();
    const int frames = FramesToTime();
    for (auto _ : state)
    {
        before();
        logic.Frame();
        double spent = 0;
        for (int frame = 0; frame < frames; ++frame)
        {
            const double start = ThreadSeconds();
            before();
            logic.Frame();
            spent += ThreadSeconds() - start;
        }
        state.counters["frame_ms"] = spent / frames * 1e3;
    }
    state.counters["frames"] = frames + 1;
    state.counters["checksum"] = checksum();
}

template <class Checksum> void TimeFrames(benchmark::State& state, RuntimeScene& scene, Checksum checksum)
{
    TimeFrames(
        state, scene, [] {}, checksum);
}

// ---- movers ---------------------------------------------------------------------------------

const char* const moverActions[][4] = {
    {"MettreX", "OBJ(Mob[x]) + OBJ(Mob[vx])", "="},
    {"MettreY", "OBJ(Mob[y]) * 0.99 + 3", "="},
    {"ModVarObjet", "vx", "OBJ(Mob[vx]) * -0.9 + (400 - OBJ(Mob[x])) / 1000", "="},
    {"ModVarObjet", "score", "1", "+"},
    {"MettreX", "OBJ(Mob[x]) * 0.995 + OBJ(Mob[score]) / 100000", "="},
};

void BM_EventLogicMovers(benchmark::State& state)
{
    Game game;
    RuntimeScene scene(nullptr, &game);
    const auto model = SizedModel("Mob", 8, 8);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        auto mob = std::make_shared<RuntimeObject>(model);
        mob->SetX(static_cast<float>(i * 37 % 800));
        mob->SetY(static_cast<float>(i * 53 % 600));
        mob->variables.variables.emplace_back("vx");
        mob->variables.variables.back().Setvalue(i % 7 - 3);
        mob->variables.variables.emplace_back("score");
        mob->variables.variables.back().Setvalue(0);
        scene.objects.push_back(mob);
    }
    for (int e = 0; e < 20; ++e)
    {
        const auto& row = moverActions[e % 5];
        Event event;
        if (row[0] == std::string("ModVarObjet"))
            event.actions.push_back(Make(row[0], {"Mob", row[1], row[2], row[3]}));
        else
            event.actions.push_back(Make(row[0], {"Mob", row[1], row[2]}));
        scene.events.push_back(event);
    }
    TimeFrames(state, scene,
               [&]
               {
                   double sum = 0;
                   for (const auto& mob : scene.objects)
                       sum += mob->GetX() + mob->GetY() + mob->variables.variables[0].Getvalue() +
                              mob->variables.variables[1].Getvalue();
                   return sum;
               });
    state.counters["units"] = 20.0 * count; // object-actions
}
BENCHMARK(BM_EventLogicMovers)->Arg(250)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(1);

// ---- 500 events -----------------------------------------------------------------------------

void BM_EventLogicEvents(benchmark::State& state)
{
    Game game;
    RuntimeScene scene(nullptr, &game);
    for (int o = 0; o < 10; ++o)
    {
        const auto model = SizedModel("O" + std::to_string(o), 8, 8);
        for (int k = 0; k < 3; ++k)
        {
            auto instance = std::make_shared<RuntimeObject>(model);
            instance->SetX(static_cast<float>((o * 37 + k * 71) % 200));
            scene.objects.push_back(instance);
        }
    }
    for (int v = 0; v < 20; ++v)
    {
        scene.variables.variables.emplace_back("v" + std::to_string(v));
        scene.variables.variables.back().Setvalue(v);
    }
    const int events = static_cast<int>(state.range(0));
    for (int e = 0; e < events; ++e)
    {
        Event event;
        event.conditions.push_back(Make("VarScene", {"v" + std::to_string(e % 20), std::to_string(e % 13), ">="}));
        if (e % 3 >= 1)
            event.conditions.push_back(Make("PosX", {"O" + std::to_string(e % 10), "100", "<"}));
        if (e % 3 == 2)
            event.conditions.push_back(Make("VarScene", {"v" + std::to_string((e + 7) % 20), "1000000", "<"}));
        event.actions.push_back(Make("ModVarScene", {"v" + std::to_string(e * 3 % 20), "1", "+"}));
        scene.events.push_back(event);
    }
    TimeFrames(state, scene,
               [&]
               {
                   double sum = 0;
                   for (const Variable& variable : scene.variables.variables)
                       sum += variable.Getvalue();
                   return sum;
               });
    state.counters["units"] = events;
}
BENCHMARK(BM_EventLogicEvents)->Arg(500)->Iterations(1);

// ---- collisions -----------------------------------------------------------------------------

// Bullets and Enemies with opaque images, moving by whole pixels and coming back on the other side.
struct CollisionScene
{
    CollisionScene(int count, const char* condition)
    {
        bulletPixels.create(8, 8, sf::Color::White);
        enemyPixels.create(16, 16, sf::Color::White);
        side = static_cast<int>(100 * std::sqrt(static_cast<double>(count)));
        SceneRandom random;
        for (const auto& [name, size, pixels] :
             {std::make_tuple("Bullet", 8, &bulletPixels), std::make_tuple("Enemy", 16, &enemyPixels)})
        {
            Sprite sprite = SizedSprite(size, size);
            sprite.imagePixels = pixels;
            const auto model = std::make_shared<Object>(name);
            model->AddAnimation(OneDirection({sprite}));
            for (int i = 0; i < count; ++i)
            {
                auto instance = std::make_shared<RuntimeObject>(model);
                instance->SetX(static_cast<float>(random.Next(side)));
                instance->SetY(static_cast<float>(random.Next(side)));
                speeds.push_back({static_cast<int>(random.Next(5)) - 2, static_cast<int>(random.Next(5)) - 2});
                scene.objects.push_back(instance);
            }
        }
        Event event;
        event.conditions.push_back(Make(condition, {"Bullet", "Enemy"}));
        event.actions.push_back(Make("ModVarScene", {"hits", "OBJ(Bullet[count][Bullet])", "+"}));
        scene.events.push_back(event);
    }

    void Move()
    {
        for (std::size_t i = 0; i < speeds.size(); ++i)
        {
            RuntimeObject& object = *scene.objects[i];
            object.SetX(static_cast<float>((static_cast<int>(object.GetX()) + speeds[i].first + side) % side));
            object.SetY(static_cast<float>((static_cast<int>(object.GetY()) + speeds[i].second + side) % side));
        }
    }

    Game game;
    RuntimeScene scene{nullptr, &game};
    sf::Image bulletPixels, enemyPixels;
    int side;
    std::vector<std::pair<int, int>> speeds;
};

void CollisionFrames(benchmark::State& state, const char* condition)
{
    const int count = static_cast<int>(state.range(0));
    CollisionScene fixture(count, condition);
    TimeFrames(
        state, fixture.scene, [&] { fixture.Move(); }, [&] { return SceneVariable(fixture.scene, "hits"); });
    state.counters["units"] = static_cast<double>(count) * count; // pairs
}

void BM_EventLogicBoxes(benchmark::State& state)
{
    CollisionFrames(state, "CollisionNP");
}
BENCHMARK(BM_EventLogicBoxes)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Iterations(1);

void BM_EventLogicPixels(benchmark::State& state)
{
    CollisionFrames(state, "Collision");
}
BENCHMARK(BM_EventLogicPixels)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Iterations(1);
} // namespace
