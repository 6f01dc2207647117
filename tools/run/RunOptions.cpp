#include "run/RunOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace
{
template <class Number> bool ReadWhole(const std::string& text, Number& number)
{
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, number);
    return !text.empty() && failure == std::errc() && stop == end;
}

struct OptionRow
{
    const char* name;
    const char* value; // what follows the option; null for a flag
    const char* help;
    // Applies the value; false when it is not one.
    std::function<bool(const std::string&, RunOptions&)> apply;
};

const std::vector<OptionRow>& OptionRows()
{
    static const std::vector<OptionRow> rows = {
        {"--frames", "N", "play N frames at most (by default until the game ends)",
         [](const std::string& value, RunOptions& options)
         {
             std::uint64_t frames = 0;
             if (!ReadWhole(value, frames))
                 return false;
             options.frames = frames;
             return true;
         }},
        {"--frame-time", "SECONDS", "every frame's duration (1/60 s; replaces the script's frame-time)",
         [](const std::string& value, RunOptions& options)
         {
             float seconds = 0;
             const char* end = value.data() + value.size();
             const auto [stop, failure] = std::from_chars(value.data(), end, seconds);
             if (value.empty() || failure != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0)
                 return false;
             options.frameTime = seconds;
             return true;
         }},
        {"--seed", "N", "the random seed (0; replaces the script's seed)",
         [](const std::string& value, RunOptions& options)
         {
             unsigned seed = 0;
             if (!ReadWhole(value, seed))
                 return false;
             options.seed = seed;
             return true;
         }},
        {"--input", "FILE", "the scripted input, one event a line",
         [](const std::string& value, RunOptions& options)
         {
             options.inputFile = value;
             return !value.empty();
         }},
        {"--shot", "N:FILE.png", "save frame N's picture (may be given again)",
         [](const std::string& value, RunOptions& options)
         {
             ShotRequest shot;
             const std::size_t colon = value.find(':');
             if (colon == std::string::npos || !ReadWhole(value.substr(0, colon), shot.frame) ||
                 colon + 1 == value.size())
                 return false;
             shot.file = value.substr(colon + 1);
             options.shots.push_back(shot);
             return true;
         }},
        {"--dump", "FILE.json", "write the state the run ends in",
         [](const std::string& value, RunOptions& options)
         {
             options.dumpFile = value;
             return !value.empty();
         }},
        {"--fail-on-error", nullptr, "end with code 3 when the game reported errors",
         [](const std::string&, RunOptions& options)
         {
             options.failOnError = true;
             return true;
         }},
        {"--help", nullptr, "print this help",
         [](const std::string&, RunOptions& options)
         {
             options.help = true;
             return true;
         }},
    };
    return rows;
}

const OptionRow* FindRow(const std::string& name)
{
    for (const OptionRow& row : OptionRows())
        if (name == row.name)
            return &row;
    return nullptr;
}
} // namespace

bool ParseRunOptions(const std::vector<std::string>& arguments, RunOptions& options, std::string& error)
{
    options = RunOptions();
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument.rfind("--", 0) != 0 || argument == "--")
        {
            if (!options.game.empty())
                error = "one game at a time: \"" + options.game + "\" and \"" + argument + "\"";
            options.game = argument;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const OptionRow* row = FindRow(argument.substr(0, equals));
        if (!row)
            error = "unknown option " + argument;
        else if (!row->value && equals != std::string::npos)
            error = std::string(row->name) + " takes no value";
        else if (row->value && equals == std::string::npos && i + 1 == arguments.size())
            error = std::string(row->name) + " needs " + row->value;
        else
        {
            const std::string value = !row->value                   ? ""
                                      : equals != std::string::npos ? argument.substr(equals + 1)
                                                                    : arguments[++i];
            if (!row->apply(value, options))
                error = std::string(row->name) + " " + value + ": expected " + row->value;
        }
        if (!error.empty())
            return false;
    }
    if (!error.empty())
        return false;
    if (options.game.empty() && !options.help)
        error = "no game given";
    return error.empty();
}

std::string RunUsage()
{
    std::string usage = "Usage: orvane-run GAME [options]\n"
                        "Plays a game without a window, as fast as it can, the same way every time: a fixed\n"
                        "frame time, a fixed seed, input from a script. GAME is a package (.eov) or a folder.\n"
                        "\n";
    for (const OptionRow& row : OptionRows())
    {
        std::string left = std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
        left.resize(std::max<std::size_t>(left.size() + 2, 28), ' ');
        usage += left + row.help + "\n";
    }
    usage += "\n"
             "Exit code: 0 when the game ended or the frames ran out, 1 when it could not be played,\n"
             "2 on a usage error, 3 with --fail-on-error when the game reported errors.\n";
    return usage;
}
