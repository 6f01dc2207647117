#ifndef ORVANE_CHECK_CHECKCOMMAND_H
#define ORVANE_CHECK_CHECKCOMMAND_H

#include <iosfwd>
#include <string>
#include <vector>

// The command line of orvane-check (arguments without the program name). Findings go to `out`,
// one per line. Returns 0 when the game is clean, 1 with errors (or warnings, with
// --warnings-as-errors), 2 when the arguments name nothing to do.
int RunCheckCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

#endif
