// A frame of a small scene in a real window, played as the player plays it and through the debug
// window and hooks of `orvane --debug`, in the same iteration, one after the other. "ratio" is
// the debug frame's time over the plain one's: with the overlay hidden it is the cost of --debug.
// Needs a display (xvfb-run).

#include "instructions/AllInstructions.h"
#include "launcher/DebugHooks.h"
#include "model/Game.h"
#include "player/GameRunner.h"
#include "player/GameWindow.h"
#include "runtime/GameMedia.h"
#include "runtime/ImageManager.h"
#include "runtime/RuntimeFixtures.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int framesPerSide = 16;

// Forty moving objects on one layer.
void Populate(GameRunner& runner)
{
    runner.LoadScene(0);
    for (int i = 0; i < 40; ++i)
    {
        auto object = SizedObject("Ball" + std::to_string(i % 4), 8, 8);
        object->SetX(static_cast<float>(i * 7));
        object->forces.push_back(ForceXY(10, 5, 1));
        runner.CurrentScene().objects.push_back(object);
    }
}

// The hooks of --debug, the overlay shown as after F1 or hidden.
struct ShownOrHidden : DebugHooks
{
    explicit ShownOrHidden(bool shown) : DebugHooks(std::make_unique<PlayHooks>())
    {
        state.controls.overlayShown = shown;
    }
};

void DebugFrameBeside(benchmark::State& state, bool overlayShown)
{
    Game game;
    game.windowWidth = 320;
    game.windowHeight = 240;
    game.scenes.resize(1);
    ImageManager images{[](const std::string&) { return sf::Image(); }};
    sf::RenderWindow window(sf::VideoMode(320, 240), "", sf::Style::Close);
    GameWindow plainWindow(window, game);
    GameMedia media;
    GameRunner plain(plainWindow, game, images, media, GetInstructionTable());
    ShownOrHidden hooks(overlayShown);
    const std::unique_ptr<SceneWindow> debugWindow = hooks.MakeWindow(window, game);
    GameRunner debug(*debugWindow, game, images, media, GetInstructionTable());
    Populate(plain);
    Populate(debug);

    Clock::duration plainTime{}, debugTime{};
    for (auto _ : state)
    {
        const auto start = Clock::now();
        for (int frame = 0; frame < framesPerSide; ++frame)
            plain.RenderAndStep(1);
        const auto middle = Clock::now();
        for (int frame = 0; frame < framesPerSide; ++frame)
        {
            hooks.BeforeFrame(debug);
            debug.RenderAndStep(1);
            hooks.AfterFrame(debug);
        }
        const auto end = Clock::now();
        plainTime += middle - start;
        debugTime += end - middle;
    }
    state.counters["ratio"] = static_cast<double>(debugTime.count()) / static_cast<double>(plainTime.count());
    state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plainTime).count() /
                                 static_cast<double>(state.iterations() * framesPerSide);
}

void BM_DebugFrameOverlayHidden(benchmark::State& state)
{
    DebugFrameBeside(state, false);
}

void BM_DebugFrameOverlayShown(benchmark::State& state)
{
    DebugFrameBeside(state, true);
}
} // namespace

BENCHMARK(BM_DebugFrameOverlayHidden)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DebugFrameOverlayShown)->Unit(benchmark::kMicrosecond);
