/*
 * Turns the arguments of orvane-run into a RunOptions and writes its help, both from one table of
 * options. Each row of the table carries a function that checks a value and stores it straight
 * into the RunOptions the table was built on, so reading the command line fills the options as it
 * goes. Those functions hold references: the RunOptions must outlive its table.
 */
#include "run/RunOptions.h"

#include "common/CommandLine.h"
#include "model/NumberText.h"

#include <sstream>

namespace
{
// The optional stays empty unless the option is given, which lets the run fall back on the
// script's value or a default. The field's own type decides which numbers can be read.
template <class Number> CommandOption::Apply KeepsNumber(std::optional<Number>& number)
{
    return [&number](const std::string& value, std::string&)
    {
        Number read{};
        // The value is read into a local first, so a refused one leaves the option as it was.
        if (!ReadExactNumber(value, read))
            return false;
        number = read;
        return true;
    };
}

CommandOption::Apply KeepsFrameTime(std::optional<float>& frameTime)
{
    return [&frameTime](const std::string& value, std::string&)
    {
        float seconds = 0;
        // A negative duration would turn game time back; zero is accepted.
        if (!ReadExactNumber(value, seconds) || seconds < 0)
            return false;
        frameTime = seconds;
        return true;
    };
}

CommandOption::Apply AddsShot(std::vector<ShotRequest>& shots)
{
    return [&shots](const std::string& value, std::string&)
    {
        // The first colon splits the value, so the file's name may hold others: "12:a:b.png" gives
        // frame 12 and "a:b.png". "12:" is refused, its colon being the last character.
        const std::size_t colon = value.find(':');
        ShotRequest shot;
        if (colon == std::string::npos || !ReadExactNumber(value.substr(0, colon), shot.frame) ||
            colon + 1 == value.size())
            return false;
        shot.file = value.substr(colon + 1);
        shots.push_back(shot);
        return true;
    };
}

std::vector<CommandOption> RunOptionTable(RunOptions& options)
{
    return {
        {"--frames", nullptr, "N", "play N frames at most (by default until the game ends)",
         KeepsNumber(options.frames)},
        {"--max-frames", nullptr, "N",
         "stop with code 4 after N frames if the game has not ended (by default: after an hour of game time)",
         KeepsNumber(options.maxFrames)},
        {"--frame-time", nullptr, "SECONDS", "every frame's duration (1/60 s; replaces the script's frame-time)",
         KeepsFrameTime(options.frameTime)},
        {"--seed", nullptr, "N", "the random seed (0; replaces the script's seed)", KeepsNumber(options.seed)},
        {"--input", nullptr, "FILE", "the scripted input, one event a line", KeepsText(options.inputFile)},
        {"--scene", nullptr, "NAME", "start at the scene of that name (replaces the script's scene)",
         KeepsText(options.scene)},
        {"--shot", nullptr, "N:FILE.png", "save frame N's picture (may be given again)", AddsShot(options.shots)},
        {"--dump", nullptr, "FILE.json", "write the state the run ends in", KeepsText(options.dumpFile)},
        {"--fail-on-error", nullptr, nullptr, "end with code 3 when the game reported errors",
         SetsFlag(options.failOnError)},
        {"--saves", nullptr, "DIR", "start with a copy of DIR's files in the run's folder, as saves",
         KeepsText(options.savesFolder)},
        {"--keep-saves", nullptr, "DIR", "at the end, write the files of the run's folder into DIR",
         KeepsText(options.keptSavesFolder)},
        {"--log", nullptr, "FILE", "write the whole log to FILE as the game writes it (Latin-1)",
         KeepsText(options.logFile)},
        VerboseOption(options.verbose),
        {"--help", nullptr, nullptr, "print this help", SetsFlag(options.help)},
    };
}
} // namespace

bool ParseRunOptions(const std::vector<std::string>& arguments, RunOptions& options, std::string& error)
{
    // Options left from an earlier call would otherwise survive wherever the new arguments don't
    // mention them.
    options = RunOptions();
    std::vector<std::string> games;
    if (!ReadCommandLine(arguments, RunOptionTable(options), games, error))
        return false;
    // The result is whether the error is still empty, so a check added here only has to set it.
    // Help alone needs no game, but two games are refused even with it.
    if (games.size() > 1)
        error = "one game at a time: \"" + games[0] + "\" and \"" + games[1] + "\"";
    else if (games.empty() && !options.help)
        error = "no game given";
    else if (!games.empty())
        options.game = games[0];
    return error.empty();
}

std::string RunUsage()
{
    std::ostringstream usage;
    usage << "Usage: orvane-run GAME [options]\n"
             "Plays a game without a window, as fast as it can, the same way every time: a fixed\n"
             "frame time, a fixed seed, input from a script. GAME is a package (.eov) or a folder.\n"
             "\n";
    // The rows need fields to refer to, even just to be described.
    RunOptions described;
    PrintOptionLines(usage, RunOptionTable(described));
    // These numbers repeat the constants of RunGame.h as plain text, so both change together.
    usage << "\n"
             "Exit code: 0 when the game ended or the frames ran out, 1 when it could not be played,\n"
             "2 on a usage error, 3 with --fail-on-error when the game reported errors (or when the\n"
             "memory ran out), 4 when the game had not ended at the bound (--max-frames, else an hour\n"
             "of game time).\n";
    return usage.str();
}
