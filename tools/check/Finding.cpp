/*
 * Puts findings into one line of text, with the file first or the message first, and gives a
 * report's findings back sorted. In both formats the message has its controls escaped while still
 * Latin-1 and is converted afterwards; the file name is written as it stands.
 */
#include "check/Finding.h"

#include "diagnostics/Latin1.h"

#include <algorithm>

namespace
{
const char* SeverityName(const Finding& finding)
{
    return finding.severity == Finding::Severity::Error ? "error" : "warning";
}

std::string Line(const Finding& finding)
{
    return finding.line > 0 ? ":" + std::to_string(finding.line) : "";
}
} // namespace

std::string FormatFinding(const Finding& finding)
{
    return finding.file + Line(finding) + ": " + SeverityName(finding) + ": " +
           Latin1ToUtf8(EscapedControls(finding.message));
}

std::string FormatFindingMessageFirst(const Finding& finding, const std::string& folder)
{
    const std::string prefix = folder + "/";
    // The slash in the prefix keeps folder "a" from claiming "ab/game.xml"; a name shorter than
    // the prefix simply compares unequal.
    const bool inFolder = finding.file.compare(0, prefix.size(), prefix) == 0;
    const std::string file = inFolder ? finding.file.substr(prefix.size()) : finding.file;
    return std::string(SeverityName(finding)) + ": " + Latin1ToUtf8(EscapedControls(finding.message)) + " (" + file +
           Line(finding) + ")";
}

std::vector<Finding> Report::Findings() const
{
    std::vector<Finding> sorted = findings;
    // Findings without a line carry 0 and so come first.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return sorted;
}
