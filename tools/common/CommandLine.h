#ifndef ORVANE_COMMON_COMMANDLINE_H
#define ORVANE_COMMON_COMMANDLINE_H

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// One option of a tool's command line: the single source of its parsing and of its usage line.
struct CommandOption
{
    // Takes the option, with its value when it has one; false on a wrong value, with the reason
    // (left empty, the reason says which value was expected).
    using Apply = std::function<bool(const std::string& value, std::string& error)>;

    const char* name;      // "--where"
    const char* shortName; // "-h", or null
    const char* valueName; // shown for an option that takes a value ("N"); null for a flag
    const char* help;
    Apply apply;
};

// What the common options do: a flag sets its boolean; a text option keeps its value, refusing an
// empty one.
CommandOption::Apply SetsFlag(bool& flag);
CommandOption::Apply KeepsText(std::string& text);

// --verbose, as every tool that plays a game in its own process words it: the whole log in the
// terminal, where by default only its warnings and errors show.
CommandOption VerboseOption(bool& verbose);

// Reads the arguments (without the program's name): options in any order, before or after the
// operands, a value given as "--name VALUE" or "--name=VALUE", and "--" ending the options. The
// operands come back in order. False with the reason on a usage error: an unknown option, or a
// missing, unexpected or wrong value.
bool ReadCommandLine(const std::vector<std::string>& arguments, const std::vector<CommandOption>& options,
                     std::vector<std::string>& operands, std::string& error);

// One line per option, aligned, for a usage text.
void PrintOptionLines(std::ostream& out, const std::vector<CommandOption>& options);

#endif
