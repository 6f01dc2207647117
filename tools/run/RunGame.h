#ifndef ORVANE_RUN_RUNGAME_H
#define ORVANE_RUN_RUNGAME_H

#include <iosfwd>

struct RunOptions;

// The exit codes of orvane-run besides 0 (the game ended, or the frames ran out).
constexpr int runFailedCode = 1;         // the game or the script could not be read, a file written
constexpr int runUsageCode = 2;          // the command line is not one
constexpr int runReportedErrorsCode = 3; // with --fail-on-error: the game reported errors
constexpr int runBoundReachedCode = 4;   // the game had not ended at the run's bound

// Plays the game as the options say, without a window, from a fresh working folder that is
// removed afterwards, so that its saves start empty every time (or as --saves gives them). Messages go to `err`, the
// game's log to standard output. Returns the exit code.
int RunGame(const RunOptions& options, std::ostream& err);

#endif
