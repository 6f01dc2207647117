/*
 * Turns the arguments of orvane-check into one of three outcomes: an answer about the tool itself,
 * the printed catalogue, or the check of a single game. Help and version are answered first, then
 * the catalogue when it is the only argument, and whatever is left must come down to one path.
 * Results go to the output stream, while usage mistakes and exceptions go to the error stream.
 */
#include "check/CheckCommand.h"

#include "check/Catalogue.h"
#include "check/Checker.h"
#include "common/ToolCommand.h"

#include <exception>
#include <iostream>

namespace
{
void PrintUsage(std::ostream& out)
{
    out << "Usage:\n"
           "  orvane-check [--warnings-as-errors] GAME_DIR|FILE.eov   check a game before playing or packing it\n"
           "  orvane-check --catalogue     print the catalogue of instructions and functions (docs/instructions.md)\n"
           "  orvane-check --version       show the version\n"
           "  orvane-check --help          show this help\n"
           "Findings are printed as FILE:LINE: error|warning: message. Exit code: 0 clean, 1 with errors,\n"
           "2 for wrong arguments.\n";
}

int Check(const std::string& path, bool warningsAreErrors, std::ostream& out)
{
    const std::vector<Finding> findings = CheckGame(path);
    for (const Finding& finding : findings)
        out << FormatFinding(finding) << '\n';
    // Warnings are printed either way; the flag only changes the exit code. One warning and no
    // error gives 0 without it and 1 with it.
    return HasErrors(findings) || (warningsAreErrors && !findings.empty()) ? 1 : 0;
}
} // namespace

int RunCheckCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (AnswerHelpOrVersion(arguments, "orvane-check", PrintUsage, out))
        return 0;
    try
    {
        if (arguments.size() == 1 && arguments[0] == "--catalogue")
        {
            out << InstructionCatalogue();
            return 0;
        }
        std::vector<std::string> paths;
        bool warningsAreErrors = false;
        for (const std::string& argument : arguments)
            if (argument == "--warnings-as-errors")
                warningsAreErrors = true;
            else
                paths.push_back(argument);
        // An unknown option was collected as a path, so the leading dash is tested here and sends
        // it to the usage message with code 2, as do no path or two.
        if (paths.size() == 1 && !paths[0].empty() && paths[0][0] != '-')
            return Check(paths[0], warningsAreErrors, out);
    }
    catch (const std::exception& exception) // out of memory, for one
    {
        err << "orvane-check: " << exception.what() << '\n';
        return 1;
    }
    err << "orvane-check: unexpected arguments\n";
    PrintUsage(err);
    return 2;
}
