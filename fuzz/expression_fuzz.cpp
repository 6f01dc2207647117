// Any text as a number expression and as a text expression, evaluated against a small scene: two
// Balls and a Paddle (without sprites: what they show is the fallback sprite), variables of the
// scene, the game and the objects. The scene is made anew for
// every input, as evaluating may create variables.
#include "events/CompiledExpression.h"
#include "events/Evaluateur.h"
#include "events/ObjectsConcerned.h"
#include "events/ParserWrapper.h"
#include "model/Game.h"
#include "runtime/RuntimeScene.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
void SetVariable(ListVariable& list, const std::string& name, double value)
{
    list.variables.emplace_back(name);
    list.variables.back().Setvalue(value);
}

std::shared_ptr<RuntimeObject> AddObject(RuntimeScene& scene, const std::string& name, float x, float y)
{
    auto object = std::make_shared<RuntimeObject>(std::make_shared<Object>(name));
    object->SetX(x);
    object->SetY(y);
    scene.objects.push_back(object);
    return object;
}

struct SmallScene
{
    SmallScene()
    {
        SetVariable(scene.variables, "score", 120);
        SetVariable(scene.variables, "best", 3.5);
        SetVariable(*scene.gameVariables, "manches", 2);
        ball = AddObject(scene, "Ball", 100, 200);
        SetVariable(ball->variables, "dx", -140);
        SetVariable(ball->variables, "dy", 260);
        AddObject(scene, "Ball", 10, 20);
        paddle = AddObject(scene, "Paddle", 300, 400);
        evaluateur.SetObjectsConcerned(&objects);
    }

    Game game;
    RuntimeScene scene{nullptr, &game};
    ParserWrapper parser;
    Evaluateur evaluateur{scene, parser};
    ObjectsConcerned objects{&scene.objects, &scene.objectGroups};
    std::shared_ptr<RuntimeObject> ball;
    std::shared_ptr<RuntimeObject> paddle;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Error messages would only slow the runs down.
    return std::freopen("/dev/null", "w", stdout) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SmallScene small;
    const CompiledExpression expression(std::string(reinterpret_cast<const char*>(data), size));
    small.evaluateur.EvalExp(expression, small.ball, small.paddle);
    small.evaluateur.EvalTxt(expression, small.ball);
    // A second evaluation goes through what the first one prepared.
    small.evaluateur.EvalExp(expression);
    return 0;
}
