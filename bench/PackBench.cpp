// Packing a game folder: the memory it takes must not grow with the size of the files, and grows
// with their number only by the package's table (1032 bytes a file). Each benchmark reports the
// peak resident memory during packing above what the process held before ("peak_above_MB").

#include "package/Packager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// A field of /proc/self/status, in kilobytes.
long StatusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

// Makes the peak resident memory start again from the present one.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A game folder removed at the end.
struct GameFolder
{
    GameFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "orvane-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        std::ofstream(path / "game.xml") << "<Game />";
    }
    ~GameFolder() { fs::remove_all(path); }

    fs::path path;
};

void PackAndMeasure(benchmark::State& state, const GameFolder& game)
{
    const std::string output = (game.path / "out.eov").string();
    long peakAbove = 0;
    for (auto _ : state)
    {
        ResetPeak();
        const long before = StatusKilobytes("VmRSS");
        std::string error;
        if (!PackGame(game.path.string(), output, error))
            state.SkipWithError(error.c_str());
        peakAbove = std::max(peakAbove, StatusKilobytes("VmHWM") - before);
    }
    state.counters["peak_above_MB"] = static_cast<double>(peakAbove) / 1024;
}

void BM_PackTenThousandFiles(benchmark::State& state)
{
    GameFolder game;
    fs::create_directories(game.path / "sprites");
    for (int i = 0; i < 10000; ++i)
        std::ofstream(game.path / "sprites" / ("frame" + std::to_string(i) + ".png")) << std::string(200, 'p');
    PackAndMeasure(state, game);
}
BENCHMARK(BM_PackTenThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

// The file is sparse: making it costs nothing, packing it reads and writes all of it.
void BM_PackA500MegabyteFile(benchmark::State& state)
{
    GameFolder game;
    std::ofstream(game.path / "music.ogg").close();
    fs::resize_file(game.path / "music.ogg", 500u << 20);
    PackAndMeasure(state, game);
}
BENCHMARK(BM_PackA500MegabyteFile)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
