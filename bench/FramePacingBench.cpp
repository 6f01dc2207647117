// How steadily frames come at a 60 frames-a-second limit: the player's game window, which waits for
// each frame's deadline (FramePacer), beside a plain SFML loop held by the library's own limit,
// which sleeps the rest of each frame from a clock restarted every frame. The frames are those of
// an empty 640 x 480 scene, for ORVANE_PACING_SECONDS; the counters are the mean interval between
// frames, how late the 99th percentile of them is against one sixtieth of a second, and the share
// of the time the main thread spent on the CPU (a busy wait would show as 1).
//
// LÖVE paces the same frames in a process of its own: bench/frame-pacing runs it and these in
// interleaved rounds of 10 s and prints them side by side (see bench/love/pacing.lua).

#include "ThreadSeconds.h"
#include "instructions/AllInstructions.h"
#include "model/Game.h"
#include "player/GameRunner.h"
#include "player/GameWindow.h"
#include "runtime/GameMedia.h"
#include "runtime/ImageManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
constexpr int framesPerSecond = 60;
constexpr double periodMs = 1000.0 / framesPerSecond;

// How long a measure lasts: ORVANE_PACING_SECONDS (bench/frame-pacing sets 10), else one second.
double MeasureSeconds()
{
    const char* seconds = std::getenv("ORVANE_PACING_SECONDS");
    return seconds ? std::max(std::atof(seconds), 0.1) : 1.0;
}

// Runs frames for a while and reports the intervals between the frames' ends.
void MeasureFrames(benchmark::State& state, const std::function<void()>& frame)
{
    using Clock = std::chrono::steady_clock;
    // A few frames first, so that the window is up and the pace settled.
    for (int i = 0; i < 10; ++i)
        frame();
    std::vector<double> intervals;
    Clock::time_point last = Clock::now();
    const Clock::time_point start = last;
    const double cpuStart = ThreadSeconds();
    const auto measured = std::chrono::duration<double>(MeasureSeconds());
    for (auto _ : state)
        while (last - start < measured)
        {
            frame();
            const Clock::time_point now = Clock::now();
            intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
    const double wallSeconds = std::chrono::duration<double>(last - start).count();
    const double cpuShare = wallSeconds > 0 ? (ThreadSeconds() - cpuStart) / wallSeconds : 0;
    if (intervals.empty())
        return;
    double sum = 0;
    for (const double interval : intervals)
        sum += interval;
    const auto p99 = intervals.begin() + static_cast<std::ptrdiff_t>(0.99 * static_cast<double>(intervals.size() - 1));
    std::nth_element(intervals.begin(), p99, intervals.end());
    state.counters["frames"] = static_cast<double>(intervals.size());
    state.counters["mean_ms"] = sum / static_cast<double>(intervals.size());
    state.counters["p99_late_ms"] = *p99 - periodMs;
    state.counters["cpu_share"] = cpuShare;
}

Game EmptyGame()
{
    Game game;
    game.windowWidth = 640;
    game.windowHeight = 480;
    game.maxFPS = framesPerSecond;
    game.verticalSync = false;
    game.scenes.emplace_back();
    return game;
}

// The player's frames: a scene played in its game window.
void BM_FramePacingPlayer(benchmark::State& state)
{
    const Game game = EmptyGame();
    GameMedia media;
    ImageManager images(media.loader);
    sf::RenderWindow window;
    OpenGameWindow(window, game);
    GameWindow gameWindow(window, game);
    GameRunner runner(gameWindow, game, images, media, GetInstructionTable());
    runner.LoadScene(0);
    MeasureFrames(state, [&] { runner.RenderAndStep(1); });
}
BENCHMARK(BM_FramePacingPlayer)->Iterations(1)->Unit(benchmark::kMillisecond);

// A plain SFML loop held by the library's limit, as the player was before.
void BM_FramePacingSfmlLimit(benchmark::State& state)
{
    sf::RenderWindow window(sf::VideoMode(640, 480), "bench", sf::Style::Close);
    window.setFramerateLimit(framesPerSecond);
    MeasureFrames(state,
                  [&]
                  {
                      for (sf::Event event; window.pollEvent(event);)
                      {
                      }
                      window.clear();
                      window.display();
                  });
}
BENCHMARK(BM_FramePacingSfmlLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
