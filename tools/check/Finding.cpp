#include "check/Finding.h"

#include "diagnostics/Latin1.h"

#include <algorithm>

std::string FormatFinding(const Finding& finding)
{
    const std::string where = finding.line > 0 ? ":" + std::to_string(finding.line) : "";
    const char* severity = finding.severity == Finding::Severity::Error ? "error" : "warning";
    return finding.file + where + ": " + severity + ": " + Latin1ToUtf8(EscapedControls(finding.message));
}

std::vector<Finding> Report::Findings() const
{
    std::vector<Finding> sorted = findings;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return sorted;
}
