/*
 * Parses a tool's arguments against its table of options and prints the same table as usage lines.
 * ReadCommandLine sorts arguments into operands and options; TakeOption looks an option up,
 * settles its value and hands it to the option's apply function, which writes into the tool's
 * variables. Parsing stops at the first error, so options before it have already taken effect.
 */
#include "common/CommandLine.h"

#include <algorithm>
#include <ostream>

namespace
{
const CommandOption* FindOption(const std::vector<CommandOption>& options, const std::string& name)
{
    for (const CommandOption& option : options)
        if (name == option.name || (option.shortName && name == option.shortName))
            return &option;
    return nullptr;
}

std::string Synopsis(const CommandOption& option)
{
    std::string synopsis = option.name;
    if (option.shortName)
        synopsis += std::string(", ") + option.shortName;
    if (option.valueName)
        synopsis += std::string(" ") + option.valueName;
    return synopsis;
}

// The option at `index`, with its value, which may be the next argument.
bool TakeOption(const std::vector<std::string>& arguments, std::size_t& index,
                const std::vector<CommandOption>& options, std::string& error)
{
    const std::string& argument = arguments[index];
    // Cuts at the first '=' only: "--where=a=b" gives the name "--where" and the value "a=b".
    // Without one, substr takes the whole argument as the name.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const CommandOption* option = FindOption(options, name);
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
        // Advancing the caller's index keeps the value from being read again as an argument. It is
        // taken whatever it looks like, so one that starts with '-' is a value here too.
        value = arguments[++index];
    }
    if (option->apply(value, error))
        return true;
    if (error.empty())
        error = name + " " + value + ": expected " + option->valueName;
    return false;
}
} // namespace

CommandOption::Apply SetsFlag(bool& flag)
{
    // The flag is captured by reference and must outlive the option; the same holds for the text
    // in KeepsText.
    return [&flag](const std::string&, std::string&)
    {
        flag = true;
        return true;
    };
}

CommandOption::Apply KeepsText(std::string& text)
{
    return [&text](const std::string& value, std::string&)
    {
        // The value is stored before it is judged, so a refused empty value still overwrites the
        // earlier text.
        text = value;
        return !value.empty();
    };
}

CommandOption VerboseOption(bool& verbose)
{
    return {"--verbose", nullptr, nullptr,
            "show the whole log in the terminal, loading progress included (by default: warnings and errors)",
            SetsFlag(verbose)};
}

bool ReadCommandLine(const std::vector<std::string>& arguments, const std::vector<CommandOption>& options,
                     std::vector<std::string>& operands, std::string& error)
{
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index)
    {
        const std::string& argument = arguments[index];
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (optionsEnded || argument.size() < 2 || argument[0] != '-')
            operands.push_back(argument);
        else if (!TakeOption(arguments, index, options, error))
            return false;
    }
    return true;
}

void PrintOptionLines(std::ostream& out, const std::vector<CommandOption>& options)
{
    std::size_t width = 0;
    for (const CommandOption& option : options)
        width = std::max(width, Synopsis(option).size());
    for (const CommandOption& option : options)
    {
        const std::string synopsis = Synopsis(option);
        // Pads to the widest synopsis plus two spaces: with a width of 10, a synopsis of 3
        // characters gets 9 spaces.
        out << "  " << synopsis << std::string(width + 2 - synopsis.size(), ' ') << option.help << "\n";
    }
}
