/*
 * Answers a help or version request only when it is the sole argument; otherwise the compared text
 * is empty, nothing is printed and false comes back.
 */
#include "common/ToolCommand.h"

#include "diagnostics/Version.h"

#include <ostream>

bool AnswerHelpOrVersion(const std::vector<std::string>& arguments, const char* tool, void (*printUsage)(std::ostream&),
                         std::ostream& out)
{
    const std::string only = arguments.size() == 1 ? arguments[0] : "";
    if (only == "--help" || only == "-h")
        printUsage(out);
    else if (only == "--version")
        out << tool << ' ' << VersionWrapper::FullString() << '\n';
    else
        return false;
    return true;
}
