// Numeric expressions: the evaluator beside a bare evaluation of an already parsed formula of the
// same shape, and beside assembling and parsing the text at every evaluation; then one frame of an
// event over many instances beside a hand-written loop doing the same work.

#include "events/Evaluateur.h"
#include "events/EventsExecutor.h"
#include "events/EventsOptimizer.h"
#include "events/ObjectsConcerned.h"
#include "events/ParserWrapper.h"
#include "instructions/AllInstructions.h"
#include "model/Event.h"
#include "model/Game.h"
#include "model/OVExpression.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/RuntimeScene.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace
{
// A scene with the variable score = 20 and one Ball.
struct ExpressionScene
{
    ExpressionScene()
    {
        scene.variables.variables.emplace_back("score");
        scene.variables.variables.back().Setvalue(20);
        ball = NewInstance("Ball");
        scene.objects.push_back(ball);
        eval.SetObjectsConcerned(&objects);
    }

    Game game;
    RuntimeScene scene{nullptr, &game};
    ParserWrapper parser;
    Evaluateur eval{scene, parser};
    ObjectsConcerned objects{&scene.objects, &scene.objectGroups};
    std::shared_ptr<RuntimeObject> ball;
};

// Positions a moving Ball goes through, none of them whole.
std::array<float, 64> Positions()
{
    std::array<float, 64> positions{};
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = 100.f + 0.37f * i;
    return positions;
}

enum Approach
{
    Evaluator,
    BareEval,
    ParseEachTime
};

// One benchmark per formula and approach. `shape` is the formula the bare evaluation runs, with
// the variable v standing for the token; moving tells whether the Ball moves between evaluations.
void RunFormula(benchmark::State& state, const char* formula, const char* shape, bool moving)
{
    ExpressionScene fixture;
    const CompiledExpression expression(formula);
    FunctionParser parsed = fixture.parser.NewParser();
    parsed.Parse(shape, "v");
    const auto positions = Positions();
    std::size_t frame = 0;
    for (auto _ : state)
    {
        const float x = positions[frame++ % positions.size()];
        if (moving)
            fixture.ball->SetX(x);
        double value = 0;
        switch (state.range(0))
        {
        case Evaluator:
            value = fixture.eval.EvalExp(expression);
            break;
        case BareEval:
        {
            double v = moving ? static_cast<double>(x) : 20.0;
            value = parsed.Eval(&v);
            break;
        }
        default:
            value = fixture.parser.EvalFormula(fixture.eval.AssembleFormula(expression));
        }
        benchmark::DoNotOptimize(value);
    }
    static const char* const labels[] = {"evaluator", "bare parsed formula", "assemble and parse every time"};
    state.SetLabel(labels[state.range(0)]);
}

void BM_Constant100(benchmark::State& state)
{
    RunFormula(state, "100", "100", false);
}

void BM_ScoreFormula(benchmark::State& state)
{
    RunFormula(state, "2*VAL(score[])+1", "2*v+1", false);
}

void BM_MovingBallPlus10(benchmark::State& state)
{
    RunFormula(state, "OBJ(Ball[x])+10", "v+10", true);
}

// A formula calling one of the parser's functions.
void BM_MovingBallSine(benchmark::State& state)
{
    RunFormula(state, "128+127*sin(OBJ(Ball[x]))", "128+127*sin(v)", true);
}

BENCHMARK(BM_Constant100)->Arg(Evaluator)->Arg(BareEval)->Arg(ParseEachTime);
BENCHMARK(BM_ScoreFormula)->Arg(Evaluator)->Arg(BareEval)->Arg(ParseEachTime);
BENCHMARK(BM_MovingBallPlus10)->Arg(Evaluator)->Arg(BareEval)->Arg(ParseEachTime);
BENCHMARK(BM_MovingBallSine)->Arg(Evaluator)->Arg(BareEval)->Arg(ParseEachTime);

// ---- One frame of "PosX of Enemy < VAL(limit[])" then "AddForceXY" on Enemy -----------------

constexpr int enemies = 10000;

struct EnemyScene
{
    EnemyScene()
    {
        for (int i = 0; i < enemies; ++i)
        {
            auto enemy = NewInstance("Enemy");
            enemy->SetX(static_cast<float>(i));
            scene.objects.push_back(enemy);
        }
        scene.variables.variables.emplace_back("limit");
        scene.variables.variables.back().Setvalue(enemies / 2);
    }

    void ClearForces()
    {
        for (const auto& enemy : scene.objects)
            enemy->forces.clear();
    }

    Game game;
    RuntimeScene scene{nullptr, &game};
};

std::vector<OVExpression> Parameters(std::initializer_list<const char*> texts)
{
    std::vector<OVExpression> parameters;
    for (const char* text : texts)
        parameters.emplace_back(text);
    return parameters;
}

void BM_EnemyFrameEvents(benchmark::State& state)
{
    EnemyScene fixture;
    Event event;
    event.conditions.emplace_back("PosX", Parameters({"Enemy", "VAL(limit[])", "<"}), true);
    event.actions.emplace_back("AddForceXY", Parameters({"Enemy", "100", "0", "0"}), true);
    fixture.scene.events = {event};
    const std::vector<BoundEvent> bound =
        EventsOptimizer::OptimizeFunctionsCalls(fixture.scene.events, GetInstructionTable());
    ParserWrapper parser;
    if (!bound[0].conditions[0].function || !bound[0].actions[0].function)
        return state.SkipWithError("PosX or AddForceXY is not bound");
    for (auto _ : state)
    {
        EventsExecutor executor(fixture.scene, bound, parser);
        benchmark::DoNotOptimize(executor.ExecuteEventsScene());
        state.PauseTiming();
        fixture.ClearForces();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * enemies);
}
BENCHMARK(BM_EnemyFrameEvents)->Unit(benchmark::kMicrosecond);

// The same work written by hand: the Enemies below the limit get a force of (100, 0) for a frame.
void BM_EnemyFrameHandWritten(benchmark::State& state)
{
    EnemyScene fixture;
    ObjList picked;
    for (auto _ : state)
    {
        const double limit = fixture.scene.variables.variables[0].Getvalue();
        picked.clear();
        for (const auto& object : fixture.scene.objects)
            if (object->GetName() == "Enemy" && object->GetX() < limit)
                picked.push_back(object);
        for (const auto& enemy : picked)
        {
            Force force;
            force.SetX(100);
            force.SetY(0);
            force.SetClearing(0);
            enemy->forces.push_back(force);
        }
        benchmark::DoNotOptimize(picked.data());
        state.PauseTiming();
        fixture.ClearForces();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * enemies);
}
BENCHMARK(BM_EnemyFrameHandWritten)->Unit(benchmark::kMicrosecond);
} // namespace
