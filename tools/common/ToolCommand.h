#ifndef ORVANE_COMMON_TOOLCOMMAND_H
#define ORVANE_COMMON_TOOLCOMMAND_H

#include <iosfwd>
#include <string>
#include <vector>

// What every author's tool answers alone: "--help" (or "-h") prints the usage, "--version" the
// tool's name and version. True when the arguments were one of them.
bool AnswerHelpOrVersion(const std::vector<std::string>& arguments, const char* tool, void (*printUsage)(std::ostream&),
                         std::ostream& out);

#endif
