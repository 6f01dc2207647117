/*
 * Turns the arguments into one Command, then packs, lists, extracts or encodes as its mode says.
 * Help and version are answered first, then an empty command line, and only then is the rest
 * parsed. Run and its helpers index the operands without looking at their number, so they depend
 * on Parse having accepted the command. Results go to one stream and complaints to the other,
 * which keeps a listing or an encoded description free of messages.
 */
#include "pack/PackCommand.h"

#include "check/Checker.h"
#include "common/ToolCommand.h"
#include "pack/PackageContents.h"
#include "package/Packager.h"

#include <exception>
#include <iostream>

namespace
{
void PrintUsage(std::ostream& out)
{
    out << "Usage:\n"
           "  orvane-pack GAME_DIR -o OUT.eov [--no-check]  check a game folder, then pack it into a package\n"
           "  orvane-pack --list FILE.eov                   list the entries: name, size, offset\n"
           "  orvane-pack --extract FILE.eov DIR [--force]  unpack a package (src becomes game.xml again);\n"
           "                                                --force overwrites files already in DIR\n"
           "  orvane-pack --encode game.xml                 print the encoded description, for loose files\n"
           "  orvane-pack --version                         show the version\n"
           "  orvane-pack --help                            show this help\n"
           "Options may come in any order. A game with errors (see orvane-check) is not packed unless\n"
           "--no-check is given.\n";
}

// What the arguments ask for, options in any order.
struct Command
{
    std::string mode; // "--list", "--extract", "--encode", or empty to pack
    std::vector<std::string> operands;
    std::string output;
    bool noCheck = false;
    bool force = false;
};

// Reads the option at args[i] and moves i onto the value of -o, so that the caller's loop steps
// past both. Once an output or a mode is set, another one is refused, as is an -o with nothing
// after it; repeating --no-check or --force changes nothing.
bool ParseOption(const std::vector<std::string>& args, std::size_t& i, Command& command)
{
    const std::string& arg = args[i];
    if (arg == "--no-check")
        command.noCheck = true;
    else if (arg == "--force")
        command.force = true;
    else if (arg == "-o" && i + 1 < args.size() && command.output.empty())
        command.output = args[++i];
    else if ((arg == "--list" || arg == "--extract" || arg == "--encode") && command.mode.empty())
        command.mode = arg;
    else
        return false;
    return true;
}

// False when the arguments do not make one whole command.
bool Parse(const std::vector<std::string>& args, Command& command)
{
    // The first "--" ends the options, so a folder named "-game" can be packed with "-o out.eov --
    // -game". An empty argument counts as an operand, while a lone "-" is refused as an unknown
    // option.
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (options && args[i] == "--")
            options = false;
        else if (options && !args[i].empty() && args[i][0] == '-')
        {
            if (!ParseOption(args, i, command))
                return false;
        }
        else
            command.operands.push_back(args[i]);
    const std::size_t count = command.operands.size();
    // Packing takes one folder and needs an output; --force is refused, as it belongs to
    // extraction.
    if (command.mode.empty())
        return count == 1 && !command.output.empty() && !command.force;
    const std::size_t wanted = command.mode == "--extract" ? 2 : 1;
    // An option that the mode has no use for is refused rather than ignored: "--list a.eov
    // --force" fails, "--extract a.eov dir --force" passes.
    return count == wanted && command.output.empty() && !command.noCheck &&
           (!command.force || command.mode == "--extract");
}

// The checker's errors, one per line; true when there are none.
bool CheckBeforePacking(const std::string& folder, std::ostream& err)
{
    const std::vector<Finding> findings = CheckGame(folder);
    // Warnings are not printed here, since they do not stop the packing.
    for (const Finding& finding : findings)
        if (finding.severity == Finding::Severity::Error)
            err << FormatFinding(finding) << '\n';
    if (!HasErrors(findings))
        return true;
    err << "orvane-pack: " << folder << " has errors: fix them, or pack anyway with --no-check\n";
    return false;
}

int Pack(const Command& command, std::ostream& err)
{
    const std::string& folder = command.operands[0];
    if (!command.noCheck && !CheckBeforePacking(folder, err))
        return 1;
    std::string error;
    std::vector<std::string> skipped;
    const bool packed = PackGame(folder, command.output, error, &skipped);
    // Printed before the result is looked at, so the skipped files are named whether or not the
    // packing succeeded.
    for (const std::string& left : skipped)
        err << "orvane-pack: warning: skipped " << left << '\n';
    if (packed)
        return 0;
    err << "orvane-pack: " << error << '\n';
    return 1;
}

int Extract(const Command& command, std::ostream& out, std::ostream& err)
{
    std::string error;
    std::vector<std::string> written;
    const bool extracted = ExtractPackage(command.operands[0], command.operands[1], error, command.force, &written);
    // A failed extraction may have written some files already; they are named before the error.
    for (const std::string& path : written)
        out << "wrote " << path << '\n';
    if (extracted)
        return 0;
    err << "orvane-pack: " << error << '\n';
    return 1;
}

int Run(const Command& command, std::ostream& out, std::ostream& err)
{
    if (command.mode.empty())
        return Pack(command, err);
    if (command.mode == "--extract")
        return Extract(command, out, err);
    std::string error;
    // With packing and extraction handled above, a mode other than --list can only be --encode.
    const bool done = command.mode == "--list" ? ListPackage(command.operands[0], out, error)
                                               : EncodeDescriptionFile(command.operands[0], out, error);
    if (done)
        return 0;
    err << "orvane-pack: " << error << '\n';
    return 1;
}
} // namespace

int RunPackCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // Has to come before Parse, which would refuse --help and --version as unknown options.
    if (AnswerHelpOrVersion(arguments, "orvane-pack", PrintUsage, out))
        return 0;
    Command command;
    if (arguments.empty())
    {
        PrintUsage(err);
        return 2;
    }
    if (!Parse(arguments, command))
    {
        err << "orvane-pack: unexpected arguments\n";
        PrintUsage(err);
        return 2;
    }
    // An exception ends as code 1, like other failures of the work itself; 2 is kept for the
    // arguments.
    try
    {
        return Run(command, out, err);
    }
    catch (const std::exception& exception) // out of memory, for one
    {
        err << "orvane-pack: " << exception.what() << '\n';
        return 1;
    }
}
