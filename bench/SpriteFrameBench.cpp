// The main thread's work per frame over many sprites of one texture, half of them moving, in an
// 800 x 600 window, beside a game written directly with SFML that draws each sprite, and beside one
// vertex array drawn in one call, the least that drawing these sprites can cost. Each side drains
// its window's events every frame, as any game's loop does. The sides take
// turns within each round, in the same window; the figures are medians over the rounds, with the
// quartiles of the ratios.
//
// LÖVE draws the same scene in a process of its own: bench/love/compare runs it beside this
// benchmark and prints the ratios (see bench/love/main.lua).

#include "ThreadSeconds.h"
#include "events/EventsEngine.h"
#include "instructions/AllInstructions.h"
#include "model/Game.h"
#include "runtime/DirectWindow.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/RuntimeScene.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Window/Event.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace
{
template <class Work> double ThreadSecondsOf(int times, Work work)
{
    const double start = ThreadSeconds();
    for (int i = 0; i < times; ++i)
        work();
    return ThreadSeconds() - start;
}

// The value below which that share of the values lie.
double Quantile(std::vector<double> values, double share)
{
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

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

struct SpriteWindow
{
    explicit SpriteWindow(unsigned textureSize)
    {
        window.setVerticalSyncEnabled(false);
        window.setFramerateLimit(0);
        texture.loadFromImage(Filled(textureSize, textureSize, sf::Color(200, 120, 40)));
    }

    // A frame of a game written directly with SFML: its window's events drained first, as every
    // game's loop does (without it the window stops answering), then cleared, drawn and shown.
    template <class Draw> void Frame(Draw draw)
    {
        sf::Event event;
        while (window.pollEvent(event))
        {
        }
        window.clear(sf::Color(0, 0, 0));
        draw(window);
        window.display();
    }

    sf::RenderWindow window{sf::VideoMode(800, 600), "bench", sf::Style::Close};
    sf::Texture texture;
};

// The player's scene of `count` sprite objects, run by the events engine (which has no events).
struct PlayerScene
{
    PlayerScene(SpriteWindow& sprites, int count) : direct(sprites.window)
    {
        scene.eventsRunner = &events;
        scene.frameClock.SetFixedFrameDuration(frameSeconds);
        Sprite sprite;
        sprite.SetSprite(sf::Sprite(sprites.texture));
        const Animation animation = OneDirection({sprite});
        for (int i = 0; i < count; ++i)
        {
            auto model = std::make_shared<Object>("Sprite");
            model->AddAnimation(animation);
            auto object = std::make_shared<RuntimeObject>(model);
            object->SetX(PlaceOf(i).x);
            object->SetY(PlaceOf(i).y);
            if (i % 2)
                object->forces.push_back(ForceXY(SpeedOf(i).x, SpeedOf(i).y, 1));
            scene.objects.push_back(object);
        }
    }

    void Frame() { scene.RenderAndStep(1); }

    Game game;
    DirectWindow direct;
    RuntimeScene scene{&direct, &game};
    EventsEngine events{GetInstructionTable()};
};

// What a game written directly with SFML does each frame for the same sprites.
struct PlainLoop
{
    PlainLoop(SpriteWindow& sprites, int count) : sprites(sprites)
    {
        for (int i = 0; i < count; ++i)
        {
            drawn.emplace_back(sprites.texture);
            drawn.back().setPosition(PlaceOf(i));
        }
    }

    void Frame()
    {
        sprites.Frame(
            [&](sf::RenderWindow& window)
            {
                for (std::size_t i = 0; i < drawn.size(); ++i)
                {
                    drawn[i].move(SpeedOf(static_cast<int>(i)) * frameSeconds);
                    window.draw(drawn[i]);
                }
            });
    }

    SpriteWindow& sprites;
    std::vector<sf::Sprite> drawn;
};

// The same sprites as two triangles each in one array, drawn in one call; the moving ones are
// moved where they lie in the array.
struct VertexArrayLoop
{
    static constexpr int verticesPerSprite = 6;

    VertexArrayLoop(SpriteWindow& sprites, int count)
        : sprites(sprites), vertices(sf::Triangles, static_cast<std::size_t>(count) * verticesPerSprite)
    {
        const sf::Vector2f size(sprites.texture.getSize());
        const std::array<sf::Vector2f, verticesPerSprite> corners = {sf::Vector2f(0, 0),      sf::Vector2f(0, size.y),
                                                                     sf::Vector2f(size.x, 0), sf::Vector2f(size.x, 0),
                                                                     sf::Vector2f(0, size.y), size};
        for (int i = 0; i < count; ++i)
            for (int corner = 0; corner < verticesPerSprite; ++corner)
            {
                sf::Vertex& vertex = vertices[static_cast<std::size_t>(i * verticesPerSprite + corner)];
                vertex.position = PlaceOf(i) + corners[static_cast<std::size_t>(corner)];
                vertex.texCoords = corners[static_cast<std::size_t>(corner)];
            }
    }

    void Frame()
    {
        const std::size_t count = vertices.getVertexCount() / verticesPerSprite;
        for (std::size_t i = 1; i < count; i += 2)
            for (std::size_t vertex = i * verticesPerSprite; vertex < (i + 1) * verticesPerSprite; ++vertex)
                vertices[vertex].position += SpeedOf(static_cast<int>(i)) * frameSeconds;
        sprites.Frame([&](sf::RenderWindow& window) { window.draw(vertices, &sprites.texture); });
    }

    SpriteWindow& sprites;
    sf::VertexArray vertices;
};

// The main thread's CPU time per frame: a scene of 5,000 sprites, half of them moving, beside the
// plain loop, both drawing into the same window.
void BM_SpritesFrameCpu(benchmark::State& state)
{
    constexpr int spriteCount = 5000;
    SpriteWindow sprites(16);
    PlayerScene player(sprites, spriteCount);
    PlainLoop plain(sprites, spriteCount);

    // The first frame places every object once; what is judged is the frames after it.
    player.Frame();
    plain.Frame();
    constexpr int framesPerSide = 4;
    double sceneSeconds = 0, plainSeconds = 0;
    for (auto _ : state)
    {
        sceneSeconds += ThreadSecondsOf(framesPerSide, [&] { player.Frame(); });
        plainSeconds += ThreadSecondsOf(framesPerSide, [&] { plain.Frame(); });
    }
    const double frames = static_cast<double>(state.iterations()) * framesPerSide;
    state.counters["scene_ms"] = sceneSeconds / frames * 1e3;
    state.counters["sfml_ms"] = plainSeconds / frames * 1e3;
    state.counters["ratio"] = sceneSeconds / plainSeconds;
}
BENCHMARK(BM_SpritesFrameCpu)->Unit(benchmark::kMillisecond);

// range(0) sprites of 32 x 32: the draw calls of the player's frame, and the main thread's CPU time
// per frame of the player, of the plain loop and of the vertex array. Each iteration is a round in
// which every side draws the same number of frames, the side that starts taking turns.
void BM_SpriteDrawCalls(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    SpriteWindow sprites(32);
    PlayerScene player(sprites, count);
    PlainLoop plain(sprites, count);
    VertexArrayLoop array(sprites, count);
    const std::array<std::function<void()>, 3> sides = {[&] { player.Frame(); }, [&] { plain.Frame(); },
                                                        [&] { array.Frame(); }};
    for (const auto& side : sides)
        side();

    const int framesPerSide = std::max(8, 60000 / count);
    std::array<std::vector<double>, 3> milliseconds;
    std::size_t round = 0;
    for (auto _ : state)
    {
        for (std::size_t turn = 0; turn < sides.size(); ++turn)
        {
            const std::size_t side = (round + turn) % sides.size();
            milliseconds[side].push_back(ThreadSecondsOf(framesPerSide, sides[side]) / framesPerSide * 1e3);
        }
        ++round;
    }

    state.counters["calls"] = static_cast<double>(player.scene.ObjectDrawCalls());
    const char* names[] = {"player_ms", "plain_ms", "array_ms"};
    for (std::size_t side = 0; side < sides.size(); ++side)
        state.counters[names[side]] = Quantile(milliseconds[side], 0.5);
    const char* ratioNames[] = {"", "ratio_plain", "ratio_array"};
    for (std::size_t side = 1; side < sides.size(); ++side)
    {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < round; ++i)
            ratios.push_back(milliseconds[0][i] / milliseconds[side][i]);
        const std::string name = ratioNames[side];
        state.counters[name] = Quantile(ratios, 0.5);
        state.counters[name + "_q1"] = Quantile(ratios, 0.25);
        state.counters[name + "_q3"] = Quantile(ratios, 0.75);
    }
}
BENCHMARK(BM_SpriteDrawCalls)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
} // namespace
