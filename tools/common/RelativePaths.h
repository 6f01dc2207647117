#ifndef ORVANE_TOOLS_COMMON_RELATIVEPATHS_H
#define ORVANE_TOOLS_COMMON_RELATIVEPATHS_H

#include <string>

// Whether a path read from outside leaves the folder it is read in: absolute, or with a ".." step.
// The tools refuse such a path where a name must stay in its folder (a run's start files, a game's
// home).
bool LeadsOut(const std::string& path);

#endif
