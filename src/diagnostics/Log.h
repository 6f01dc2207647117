#ifndef ORVANE_DIAGNOSTICS_LOG_H
#define ORVANE_DIAGNOSTICS_LOG_H

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// The log is standard output. Lines collect in its buffer and are written together when FlushLog
// runs, at the end of every frame and before the player exits.

// Gives standard output a buffer large enough for many frames' lines, so that a line costs no
// system call of its own, whatever standard output is (terminal, pipe or file). Call it before
// anything is written.
void BufferLog();

// Writes what the buffer holds.
void FlushLog();

// Where the banner and the loading progress go from now on: null (the default) for standard
// output, as every other line. A tool whose terminal shows only warnings and errors sends them
// elsewhere; FlushLog flushes that stream too.
void SetProgressLog(std::ostream* stream);

// Writes the banner: name and version, build date, target system, an empty line.
bool InitLog();

// One line on standard output: category, " : ", message. Bytes are written unchanged.
bool EcrireLog(const std::string& category, const std::string& message);

// One line holding `text` alone: the diagnostics written outside the category form.
void LogLine(const std::string& text);

// From now on the last `count` lines written by EcrireLog, LogLine and MessageLoading are kept, for
// whoever shows them (a debug overlay), and apart from them the last `count` warnings and errors:
// every line but the loading progress, so that loading many files pushes none of them out. Until
// then the log keeps nothing.
void KeepRecentLogLines(std::size_t count);

// The lines kept, oldest first; empty when none are kept.
std::vector<std::string> RecentLogLines();
// The warnings and errors kept, oldest first; empty when none are kept.
std::vector<std::string> RecentLogProblems();

// Progress while loading: logged under "Chargement"; the percentage is not shown anywhere.
void MessageLoading(const std::string& text, float percentage);

// The whole percentage of `done` items out of `count`, rounded down so that 100 means all done;
// 100 when there is nothing to do.
float LoadingPercentage(std::size_t done, std::size_t count);

#endif
