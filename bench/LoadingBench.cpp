// Loading a scene of many instances. Instances share their model's animation tree, so 3,000
// instances of a model of 50 sprites are judged against 3,000 of a one-sprite model: the ratio of
// the two loading times (goal: at most 1.5), and the memory each instance takes.

#include "model/Game.h"
#include "runtime/ImageManager.h"
#include "runtime/RuntimeScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace
{
constexpr int instances = 3000;

// A scene holding `instances` positions of a model whose one direction has `sprites` sprites.
Scene SceneOf(int sprites)
{
    Direction direction;
    for (int s = 0; s < sprites; ++s)
    {
        Sprite sprite;
        sprite.image = "image" + std::to_string(s % 5);
        direction.AddSprite(sprite);
    }
    Animation animation;
    animation.SetDirectionsNumber(1);
    animation.SetDirection(direction, 0);
    auto model = std::make_shared<Object>("Tile");
    model->AddAnimation(animation);

    Scene scene;
    scene.initialObjects.push_back(model);
    for (int i = 0; i < instances; ++i)
    {
        Position position;
        position.objectName = "Tile";
        position.x = static_cast<float>(i % 100 * 8);
        position.y = static_cast<float>(i / 100 * 8);
        scene.initialObjectsPositions.push_back(position);
    }
    return scene;
}

// Standard output goes nowhere for the scope: loading logs a line per instance.
class Silenced
{
public:
    Silenced() : saved(dup(1))
    {
        std::fflush(stdout);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, 1);
        close(nowhere);
    }
    ~Silenced()
    {
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
    }

private:
    int saved;
};

struct Load
{
    double seconds;
    double bytesPerInstance;
};

Load LoadOnce(const Scene& scene, Game& game, const ImageManager& images)
{
    const std::size_t before = mallinfo2().uordblks;
    const auto start = std::chrono::steady_clock::now();
    RuntimeScene runtime(nullptr, &game);
    runtime.LoadFromScene(scene, game, images);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double bytes = static_cast<double>(mallinfo2().uordblks - before);
    return {seconds, bytes / instances};
}

void BM_LoadSceneOfSharedModels(benchmark::State& state)
{
    Game game;
    for (int i = 0; i < 5; ++i)
        game.images.push_back({"image" + std::to_string(i) + ".png", "image" + std::to_string(i), true});
    ImageManager images([](const std::string&) { return sf::Image(); });
    const Scene oneSprite = SceneOf(1);
    const Scene fiftySprites = SceneOf(50);
    Silenced quiet;
    images.LoadImagesFromFile(game);

    double small = 0, large = 0, bytes = 0;
    for (auto _ : state)
    {
        small += LoadOnce(oneSprite, game, images).seconds;
        const Load load = LoadOnce(fiftySprites, game, images);
        large += load.seconds;
        bytes = load.bytesPerInstance;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_1_sprite"] = small / runs * 1e3;
    state.counters["ms_50_sprites"] = large / runs * 1e3;
    state.counters["ratio_50_to_1"] = large / small;
    state.counters["bytes_per_instance"] = bytes;
}
BENCHMARK(BM_LoadSceneOfSharedModels)->Unit(benchmark::kMillisecond);
} // namespace
