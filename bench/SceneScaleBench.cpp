// Costs that must not grow with the size of the scene: an object call in an event, judged against
// the same call in a scene of one instance, and the main thread's work per frame over 5,000 sprites,
// judged against a plain SFML loop drawing the same sprites into the same window. Both sides run
// in the same iteration, one after the other; each benchmark reports the ratio it is judged by.

#include "events/EventsEngine.h"
#include "events/EventsExecutor.h"
#include "events/EventsOptimizer.h"
#include "events/VariableChange.h"
#include "instructions/AllInstructions.h"
#include "model/Event.h"
#include "model/Game.h"
#include "runtime/DirectWindow.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/RuntimeScene.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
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
                scene.objects.push_back(std::make_shared<Object>("Other" + std::to_string(i)));
            if (i < movers)
            {
                auto mover = std::make_shared<Object>("Mover");
                mover->X = static_cast<float>(i + 5);
                scene.objects.push_back(mover);
            }
        }
        Event event;
        for (int i = 0; i < calls; ++i)
            event.actions.push_back(Instruction(
                "ModVarScene", {OVExpression("a"), OVExpression("OBJ(Mover[x])+10"), OVExpression("=")}, true));
        scene.events = {event};
        EventsOptimizer::OptimizeFunctionsCalls(scene.events, GetInstructionTable());
    }

    void Frame() { benchmark::DoNotOptimize(EventsExecutor(scene).ExecuteEventsScene()); }

    Game game;
    RuntimeScene scene{nullptr, &game};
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

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <class Work> double ThreadSecondsOf(int times, Work work)
{
    const double start = ThreadSeconds();
    for (int i = 0; i < times; ++i)
        work();
    return ThreadSeconds() - start;
}

constexpr int spriteCount = 5000;
constexpr float frameSeconds = 1.f / 60;

sf::Vector2f PlaceOf(int i)
{
    return sf::Vector2f(static_cast<float>(i * 37 % 760), static_cast<float>(i * 53 % 560));
}

// Odd sprites move right and down by forces that last; even ones stand still.
sf::Vector2f SpeedOf(int i)
{
    return i % 2 ? sf::Vector2f(30.f, 12.f) : sf::Vector2f(0.f, 0.f);
}

std::shared_ptr<Object> SpriteObject(const sf::Texture& texture, int i)
{
    Sprite sprite = SizedSprite(16, 16);
    sf::Sprite drawable(texture);
    sprite.SetSprite(drawable);
    auto object = std::make_shared<Object>("Sprite");
    object->AddAnimation(OneDirection({sprite}));
    object->X = PlaceOf(i).x;
    object->Y = PlaceOf(i).y;
    if (i % 2)
        object->forces.push_back(ForceXY(SpeedOf(i).x, SpeedOf(i).y, 1));
    return object;
}

// What a game written directly with SFML does each frame for the same sprites.
struct PlainLoop
{
    PlainLoop(sf::RenderWindow& window_, const sf::Texture& texture) : window(window_)
    {
        for (int i = 0; i < spriteCount; ++i)
        {
            sprites.emplace_back(texture);
            sprites.back().setPosition(PlaceOf(i));
        }
    }

    void Frame()
    {
        window.clear(sf::Color(0, 0, 0));
        for (int i = 0; i < spriteCount; ++i)
        {
            sprites[i].move(SpeedOf(i) * frameSeconds);
            window.draw(sprites[i]);
        }
        window.display();
    }

    sf::RenderWindow& window;
    std::vector<sf::Sprite> sprites;
};

// The main thread's CPU time per frame: a scene of 5,000 sprites, half of them moving, beside the
// plain loop, both drawing into the same window.
void BM_SpritesFrameCpu(benchmark::State& state)
{
    sf::RenderWindow window(sf::VideoMode(800, 600), "bench", sf::Style::Close);
    window.setVerticalSyncEnabled(false);
    window.setFramerateLimit(0);
    sf::Texture texture;
    texture.loadFromImage(Filled(16, 16, sf::Color(200, 120, 40)));

    Game game;
    DirectWindow direct(window);
    RuntimeScene scene(&direct, &game);
    EventsEngine events(GetInstructionTable());
    scene.eventsRunner = &events;
    scene.frameClock.SetFixedFrameDuration(frameSeconds);
    for (int i = 0; i < spriteCount; ++i)
        scene.objects.push_back(SpriteObject(texture, i));
    PlainLoop plain(window, texture);

    // The first frame places every object once; what is judged is the frames after it.
    scene.RenderAndStep(1);
    plain.Frame();
    constexpr int framesPerSide = 4;
    double sceneSeconds = 0, plainSeconds = 0;
    for (auto _ : state)
    {
        sceneSeconds += ThreadSecondsOf(framesPerSide, [&] { scene.RenderAndStep(1); });
        plainSeconds += ThreadSecondsOf(framesPerSide, [&] { plain.Frame(); });
    }
    const double frames = static_cast<double>(state.iterations()) * framesPerSide;
    state.counters["scene_ms"] = sceneSeconds / frames * 1e3;
    state.counters["sfml_ms"] = plainSeconds / frames * 1e3;
    state.counters["ratio"] = sceneSeconds / plainSeconds;
}
BENCHMARK(BM_SpritesFrameCpu)->Unit(benchmark::kMillisecond);
} // namespace
