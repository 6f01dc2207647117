#ifndef ORVANE_PACK_PACKCOMMAND_H
#define ORVANE_PACK_PACKCOMMAND_H

#include <iosfwd>
#include <string>
#include <vector>

// The command line of orvane-pack (arguments without the program name, options in any order);
// returns the exit code: 0 done, 1 failed, 2 when the arguments name nothing to do.
int RunPackCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

#endif
