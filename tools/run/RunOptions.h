#ifndef ORVANE_RUN_RUNOPTIONS_H
#define ORVANE_RUN_RUNOPTIONS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A picture to save: the frame's, once drawn.
struct ShotRequest
{
    std::uint64_t frame = 0;
    std::string file;
};

// The command line of orvane-run, options in any order.
struct RunOptions
{
    std::string game;
    std::optional<float> frameTime; // given, it replaces the script's frame-time
    std::optional<unsigned> seed;   // given, it replaces the script's seed
    std::string inputFile;
    std::string scene;                      // given (UTF-8), it replaces the script's scene; empty for none
    std::optional<std::uint64_t> frames;    // none: until the game ends, within the bound
    std::optional<std::uint64_t> maxFrames; // the bound; none: the default bound, unless `frames`
    std::vector<ShotRequest> shots;
    std::string dumpFile;
    std::string savesFolder;     // the run starts with a copy of its files; empty for none
    std::string keptSavesFolder; // the files of the run's folder are written there at the end
    std::string logFile;         // the whole log, as the game writes it; empty for none
    bool verbose = false;        // the terminal shows the whole log, loading progress included
    bool failOnError = false;
    bool help = false;
};

// The duration of a frame and the seed when neither the command line nor the script gives one.
constexpr float defaultFrameTime = 1.f / 60;
constexpr unsigned defaultSeed = 0;

// The bound of a run given neither --frames nor --max-frames: an hour of game time, and never more
// frames than an hour holds at 60 a second, however short the frames.
constexpr double defaultBoundSeconds = 3600;
constexpr std::uint64_t defaultBoundFrames = std::uint64_t(3600) * 60;

// Reads the arguments (without the program's name); false with the reason on a usage error.
bool ParseRunOptions(const std::vector<std::string>& arguments, RunOptions& options, std::string& error);

std::string RunUsage();

#endif
