#ifndef ORVANE_CHECK_FINDING_H
#define ORVANE_CHECK_FINDING_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One mistake, or likely mistake, the checker found in a game.
struct Finding
{
    enum class Severity
    {
        Error,  // the player will not do what the game says
        Warning // the game plays as written, though probably not as meant
    };
    Severity severity;
    std::string file; // as the author named it
    int line;         // 0 when the finding is about the file as a whole
    std::string message;
    // Where in the parameter's text its mistake starts, counted from 0, when the checker knows.
    std::optional<std::size_t> position;
};

// "FILE:LINE: error: message", or "FILE: error: message" without a line. Texts of the game are
// Latin-1; the line is UTF-8, as terminals expect, its control characters escaped ("\x1B").
std::string FormatFinding(const Finding& finding);
// "error: message (FILE:LINE)", the file named from `folder` when it lies there: for a narrow panel,
// which shows the start of a line.
std::string FormatFindingMessageFirst(const Finding& finding, const std::string& folder);

// Collects the findings about one file.
class Report
{
public:
    explicit Report(std::string file) : file(std::move(file)) {}

    void Error(int line, const std::string& message, std::optional<std::size_t> position = std::nullopt)
    {
        Add(Finding::Severity::Error, line, message, position);
    }
    void Warning(int line, const std::string& message, std::optional<std::size_t> position = std::nullopt)
    {
        Add(Finding::Severity::Warning, line, message, position);
    }

    // In line order; findings of one line in the order they were found.
    std::vector<Finding> Findings() const;

private:
    void Add(Finding::Severity severity, int line, const std::string& message, std::optional<std::size_t> position)
    {
        findings.push_back({severity, file, line, message, position});
    }

    std::string file;
    std::vector<Finding> findings;
};

#endif
