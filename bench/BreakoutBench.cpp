// A frame of the events a breakout game runs every frame, beside the same work written by hand,
// and the background-colour action beside bare evaluations of its three formulas already parsed.
// Both sides run in the same iteration, one after the other, and each benchmark reports the ratio
// it is judged by ("ratio").

#include "events/EventsExecutor.h"
#include "events/EventsOptimizer.h"
#include "events/ParserWrapper.h"
#include "events/VariableChange.h"
#include "instructions/AllInstructions.h"
#include "model/Event.h"
#include "model/Game.h"
#include "runtime/Collisions.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/RuntimeScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Frames timed together on each side, so that reading the clock weighs little.
constexpr int framesPerSide = 16;

std::shared_ptr<RuntimeObject> Sized(const std::string& name, int width, int height, float x, float y)
{
    auto object = SizedObject(name, width, height);
    object->SetX(x);
    object->SetY(y);
    return object;
}

std::vector<OVExpression> Parameters(std::initializer_list<const char*> texts)
{
    std::vector<OVExpression> parameters;
    for (const char* text : texts)
        parameters.emplace_back(text);
    return parameters;
}

Event EventOf(std::vector<Instruction> conditions, std::vector<Instruction> actions)
{
    Event event;
    event.conditions = std::move(conditions);
    event.actions = std::move(actions);
    return event;
}

// A ball below four rows of eight bricks, a paddle under it; the ball touches no brick.
struct BreakoutScene
{
    BreakoutScene()
    {
        ball = Sized("Ball", 16, 16, 312, 380);
        FindOrCreateVariable(ball->variables, "dx").Setvalue(160);
        FindOrCreateVariable(ball->variables, "dy").Setvalue(-200);
        paddle = Sized("Paddle", 80, 12, 280, 440);
        scene.objects = {ball, paddle};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 8; ++column)
                scene.objects.push_back(Sized("Brick", 64, 16, 32.f + 72 * column, 40.f + 24 * row));
        FindOrCreateVariable(scene.variables, "score").Setvalue(70);
    }

    // The ball moves and time passes, so that the formulas give new values every frame.
    void NextFrame()
    {
        ++frame;
        scene.timeFromStart = 0.016f * static_cast<float>(frame % 1000);
        ball->SetX(312.f + static_cast<float>(frame % 64));
        ball->forces.clear();
    }

    Game game;
    RuntimeScene scene{nullptr, &game};
    std::shared_ptr<RuntimeObject> ball, paddle;
    unsigned frame = 0;
};

// What the events below do, in plain code.
struct HandWritten
{
    void Frame(RuntimeScene& scene, RuntimeObject& ball, RuntimeObject& paddle,
               const std::vector<std::shared_ptr<RuntimeObject>>& bricks)
    {
        Force force;
        force.SetX(static_cast<float>(dx));
        force.SetY(static_cast<float>(dy));
        force.SetClearing(0);
        ball.forces.push_back(force);
        scene.backgroundColorR = 20;
        scene.backgroundColorG = 30;
        scene.backgroundColorB = static_cast<int>(60 + score / 3);
        paddle.SetX(static_cast<float>(ball.GetX() - 32 + 28 * std::sin(scene.timeFromStart * 1.7)));
        for (const auto& brick : bricks)
            if (CheckCollisionNP(ball, *brick))
                dy = std::abs(dy);
    }

    double dx = 160, dy = -200, score = 70;
};

template <class Work> double SecondsOf(Work work)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < framesPerSide; ++i)
        work(i);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void ReportRatio(benchmark::State& state, double judged, double reference, const char* judgedName,
                 const char* referenceName)
{
    const double runs = static_cast<double>(state.iterations()) * framesPerSide;
    state.counters[judgedName] = judged / runs * 1e6;
    state.counters[referenceName] = reference / runs * 1e6;
    state.counters["ratio"] = judged / reference;
}

// Forces from the ball's variables, the background from the score, the paddle following the ball
// along a sine, and the ball tested against every brick.
void BM_BreakoutFrame(benchmark::State& state)
{
    BreakoutScene fixture;
    fixture.scene.events = {
        EventOf({}, {Instruction("AddForceXY", Parameters({"Ball", "OBJ(Ball[dx])", "OBJ(Ball[dy])", "0"}), true),
                     Instruction("SceneBackground", Parameters({"20;30;60+VAL(score[])/3"}), true)}),
        EventOf({}, {Instruction("MettreX",
                                 Parameters({"Paddle", "OBJ(Ball[x]) - 32 + 28*sin(VAL(timeFromStart[])*1.7)", "="}),
                                 true)}),
        EventOf({Instruction("CollisionNP", Parameters({"Ball", "Brick"}), true)},
                {Instruction("ModVarObjet", Parameters({"Ball", "dy", "abs(OBJ(Ball[dy]))", "="}), true)}),
    };
    const std::vector<BoundEvent> bound =
        EventsOptimizer::OptimizeFunctionsCalls(fixture.scene.events, GetInstructionTable());
    ParserWrapper parser;

    BreakoutScene handFixture;
    HandWritten hand;
    const std::vector<std::shared_ptr<RuntimeObject>> bricks(handFixture.scene.objects.begin() + 2,
                                                             handFixture.scene.objects.end());
    double events = 0, written = 0;
    for (auto _ : state)
    {
        events += SecondsOf(
            [&](int)
            {
                fixture.NextFrame();
                benchmark::DoNotOptimize(EventsExecutor(fixture.scene, bound, parser).ExecuteEventsScene());
            });
        written += SecondsOf(
            [&](int)
            {
                handFixture.NextFrame();
                hand.Frame(handFixture.scene, *handFixture.ball, *handFixture.paddle, bricks);
                benchmark::ClobberMemory();
            });
    }
    // Values pass through six-digit texts in expressions: the paddle may differ in its last bits.
    if (fixture.scene.backgroundColorB != handFixture.scene.backgroundColorB ||
        std::abs(fixture.paddle->GetX() - handFixture.paddle->GetX()) > 0.01f)
        return state.SkipWithError("the events and the hand-written frame disagree");
    ReportRatio(state, events, written, "events_us", "hand_us");
}
BENCHMARK(BM_BreakoutFrame);

// "SceneBackground" with a formula in one of its parts, beside the three parts evaluated from
// formulas parsed once: judged per colour part, within 10 times the bare evaluation.
void BM_SceneBackground(benchmark::State& state)
{
    BreakoutScene fixture;
    const InstructionFunction background = GetInstructionTable().actions.at("SceneBackground").function;
    const BoundInstruction action(Instruction("SceneBackground", Parameters({"20;30;60+VAL(score[])/3"}), true),
                                  background);
    ObjectsConcerned objects(&fixture.scene.objects, &fixture.scene.objectGroups);
    ParserWrapper parser;
    Evaluateur eval(fixture.scene, parser);
    eval.SetObjectsConcerned(&objects);

    std::vector<FunctionParser> parts(3, parser.NewParser());
    parts[0].Parse("20", "v");
    parts[1].Parse("30", "v");
    parts[2].Parse("60+v/3", "v");
    const Variable& score = *FindVariable(fixture.scene.variables, "score");

    double action_ = 0, bare = 0;
    for (auto _ : state)
    {
        action_ += SecondsOf([&](int) { background(fixture.scene, objects, action, eval); });
        bare += SecondsOf(
            [&](int)
            {
                double v = score.Getvalue();
                for (FunctionParser& part : parts)
                    benchmark::DoNotOptimize(part.Eval(&v));
            });
    }
    if (fixture.scene.backgroundColorB != 83)
        return state.SkipWithError("the background was not set");
    ReportRatio(state, action_, bare, "action_us", "bare_us");
}
BENCHMARK(BM_SceneBackground);
} // namespace
