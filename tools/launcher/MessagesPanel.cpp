/*
 * Builds the text lines of the messages panel from three sources: the watch lines, the scene's
 * errors and the log's problems. MessagesPanel::Lines gathers them from the shared overlay state
 * and the log at each call, and MessageLines joins them in that order without touching its inputs.
 */
#include "launcher/MessagesPanel.h"

#include "diagnostics/ErrorReport.h"
#include "diagnostics/Log.h"
#include "player/GameRunner.h"

namespace
{
bool StartsWith(const std::string& text, const std::string& start)
{
    // A text shorter than `start` compares as unequal, so it needs no length check of its own.
    return text.compare(0, start.size(), start) == 0;
}

// The error report's own lines of the log: the panel shows the report itself.
bool IsReportLine(const std::string& line)
{
    return StartsWith(line, ErrorReport::logCategory + " : ") ||
           StartsWith(line, ErrorReport::detailsLogCategory + " : ");
}

void AddErrors(std::vector<std::string>& lines, const ErrorReport& errors)
{
    const std::size_t count = errors.errorMessages.size();
    if (count == 0)
    {
        lines.push_back("Errors reported by the scene: none");
        return;
    }
    lines.push_back("Errors reported by the scene (" + std::to_string(count) + "), newest first");
    // The index is tested before it is lowered, so the unsigned count ends cleanly: 3 errors visit
    // 2, 1, 0. The same index reads errorObjects, which must therefore hold an entry for each
    // message.
    for (std::size_t k = count; k-- > 0;)
    {
        const std::string& object = errors.errorObjects[k];
        lines.push_back("  " + Shown(errors.errorMessages[k]) +
                        (object.empty() ? "" : " (object " + Shown(object) + ")"));
    }
}

void AddLogProblems(std::vector<std::string>& lines, const std::vector<std::string>& logProblems)
{
    // Collected before the heading is written, since the heading depends on whether any line is
    // left after the report's own are filtered out.
    std::vector<std::string> shown;
    for (auto line = logProblems.rbegin(); line != logProblems.rend(); ++line)
        if (!IsReportLine(*line))
            shown.push_back("  " + Shown(*line));
    lines.push_back(shown.empty() ? "Log: no other warning or error" : "Log: warnings and errors, newest first");
    lines.insert(lines.end(), shown.begin(), shown.end());
}
} // namespace

std::vector<std::string> MessageLines(const std::vector<std::string>& watchLines, const ErrorReport& errors,
                                      const std::vector<std::string>& logProblems)
{
    std::vector<std::string> lines = watchLines;
    AddErrors(lines, errors);
    AddLogProblems(lines, logProblems);
    return lines;
}

std::vector<std::string> MessagesPanel::Lines()
{
    // Before the first frame there is no scene to ask for errors, so the watch lines stand alone.
    if (!state.runner)
        return state.watchLines;
    return MessageLines(state.watchLines, state.runner->CurrentScene().errors, RecentLogProblems());
}
