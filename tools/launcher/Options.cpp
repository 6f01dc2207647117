#include "launcher/Options.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace
{
template <bool LauncherOptions::*flag> bool SetFlag(LauncherOptions& options, const std::string&, std::string&)
{
    options.*flag = true;
    return true;
}

bool SetScale(LauncherOptions& options, const std::string& value, std::string& error)
{
    const bool digits =
        !value.empty() && value.size() <= 2 && value.find_first_not_of("0123456789") == std::string::npos;
    options.scale = digits ? static_cast<unsigned>(std::stoul(value)) : 0;
    if (options.scale >= 1 && options.scale <= maxScale)
        return true;
    error = "--scale takes a whole number from 1 to " + std::to_string(maxScale) + ", not \"" + value + "\"";
    return false;
}

// A file named from where the launcher started: the game plays from its home, elsewhere.
template <std::string LauncherOptions::*path>
bool SetPath(LauncherOptions& options, const std::string& value, std::string& error)
{
    std::error_code failure;
    options.*path = value.empty() ? "" : std::filesystem::absolute(value, failure).string();
    if (!(options.*path).empty() && !failure)
        return true;
    error = "\"" + value + "\" names no file";
    return false;
}

const LauncherOption* FindOption(const std::string& name)
{
    for (const LauncherOption& option : LauncherOptionTable())
        if (name == option.name || (option.shortName && name == option.shortName))
            return &option;
    return nullptr;
}

std::string Synopsis(const LauncherOption& option)
{
    std::string synopsis = option.name;
    if (option.shortName)
        synopsis += std::string(", ") + option.shortName;
    if (option.valueName)
        synopsis += std::string(" ") + option.valueName;
    return synopsis;
}

bool TakeGame(const std::string& argument, LauncherOptions& options, std::string& error)
{
    if (!options.game.empty())
    {
        error = "more than one game given: " + options.game + " and " + argument;
        return false;
    }
    options.game = argument;
    return true;
}

// The option at arguments[index], with its value; index moves past a value given apart.
bool TakeOption(const std::vector<std::string>& arguments, std::size_t& index, LauncherOptions& options,
                std::string& error)
{
    const std::string& argument = arguments[index];
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const LauncherOption* option = FindOption(name);
    if (!option)
    {
        error = "unknown option " + name;
        return false;
    }
    std::string value;
    if (equals != std::string::npos)
    {
        if (!option->valueName)
        {
            error = "option " + name + " takes no value";
            return false;
        }
        value = argument.substr(equals + 1);
    }
    else if (option->valueName)
    {
        if (index + 1 == arguments.size())
        {
            error = "option " + name + " needs a value: " + Synopsis(*option);
            return false;
        }
        value = arguments[++index];
    }
    return option->apply(options, value, error);
}
} // namespace

const std::vector<LauncherOption>& LauncherOptionTable()
{
    static const std::vector<LauncherOption> table = {
        {"--where", nullptr, nullptr, "print the folder where GAME keeps its saves, and play nothing",
         SetFlag<&LauncherOptions::where>},
        {"--open", nullptr, nullptr, "play GAME, or the demo when none is given (for the desktop)",
         SetFlag<&LauncherOptions::open>},
        {"--scale", nullptr, "N", "show the game N times larger, every pixel a sharp square (N from 1 to 16)",
         SetScale},
        {"--fit", nullptr, nullptr,
         "show the game as large as the screen allows, aspect kept (softened when not a whole factor)",
         SetFlag<&LauncherOptions::fit>},
        {"--fullscreen", nullptr, nullptr,
         "play full screen: the largest whole factor that fits (with --fit: the largest size), black bars around",
         SetFlag<&LauncherOptions::fullScreen>},
        {"--debug", nullptr, nullptr,
         "play with the debug overlay: F1 shows or hides it, F2 pauses the game's time, F3 steps one frame",
         SetFlag<&LauncherOptions::debug>},
        {"--watch", nullptr, nullptr,
         "GAME is a folder: reload it when its files change and the checker finds no error (overlay as --debug)",
         SetFlag<&LauncherOptions::watch>},
        {"--record", nullptr, "FILE",
         "write down what the run depends on (seed, frame times, input, dialog answers) for orvane-run --input",
         SetPath<&LauncherOptions::record>},
        {"--dump", nullptr, "FILE", "with --record: write the state the game ends in, as orvane-run --dump does",
         SetPath<&LauncherOptions::dump>},
        {"--help", "-h", nullptr, "print this help", SetFlag<&LauncherOptions::help>},
        {"--version", nullptr, nullptr, "print the version", SetFlag<&LauncherOptions::version>},
    };
    return table;
}

bool ParseLauncherOptions(const std::vector<std::string>& arguments, LauncherOptions& options, std::string& error)
{
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index)
    {
        const std::string& argument = arguments[index];
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (optionsEnded || argument.size() < 2 || argument[0] != '-')
        {
            if (!TakeGame(argument, options, error))
                return false;
        }
        else if (!TakeOption(arguments, index, options, error))
            return false;
    }
    return true;
}

void PrintOptionLines(std::ostream& out)
{
    std::size_t width = 0;
    for (const LauncherOption& option : LauncherOptionTable())
        width = std::max(width, Synopsis(option).size());
    for (const LauncherOption& option : LauncherOptionTable())
    {
        const std::string synopsis = Synopsis(option);
        out << "  " << synopsis << std::string(width + 2 - synopsis.size(), ' ') << option.help << "\n";
    }
}
