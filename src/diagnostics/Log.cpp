#include "diagnostics/Log.h"

#include "diagnostics/Version.h"

#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>

namespace
{
// The last lines written, and apart from them the last warnings and errors (every line but the
// loading progress), when someone asked for them.
struct RecentLines
{
    std::size_t capacity;
    std::deque<std::string> lines;
    std::deque<std::string> problems;
};
std::unique_ptr<RecentLines> recentLines;
std::ostream* progressLog = nullptr;

std::ostream& Progress()
{
    return progressLog ? *progressLog : std::cout;
}

void Keep(std::deque<std::string>& lines, const std::string& line)
{
    lines.push_back(line);
    if (lines.size() > recentLines->capacity)
        lines.pop_front();
}

void KeepLine(const std::string& line, bool progress = false)
{
    Keep(recentLines->lines, line);
    if (!progress)
        Keep(recentLines->problems, line);
}

void WriteLine(std::ostream& out, const std::string& category, const std::string& message, bool progress = false)
{
    out << category << " : " << message << '\n';
    if (recentLines)
        KeepLine(category + " : " + message, progress);
}
} // namespace

// Standard output stays synchronised with C's stdout, so both write into this one buffer. The C
// library would choose a buffer of its own size when given none.
void BufferLog()
{
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

void FlushLog()
{
    if (progressLog)
        progressLog->flush();
    std::cout.flush();
    std::fflush(stdout);
}

void SetProgressLog(std::ostream* stream)
{
    progressLog = stream;
}

bool InitLog()
{
    VersionWrapper version;
    Progress() << "Orvane - " << version.FullString() << " " << version.Status() << "\n"
               << "Build du " << version.Date() << "/" << version.Month() << "/" << version.Year() << "\n"
               << "Systeme cible : Linux\n\n";
    return true;
}

bool EcrireLog(const std::string& category, const std::string& message)
{
    WriteLine(std::cout, category, message);
    return true;
}

void LogLine(const std::string& text)
{
    std::cout << text << '\n';
    if (recentLines)
        KeepLine(text);
}

void KeepRecentLogLines(std::size_t count)
{
    recentLines = std::make_unique<RecentLines>(RecentLines{count, {}, {}});
}

std::vector<std::string> RecentLogLines()
{
    if (!recentLines)
        return {};
    return {recentLines->lines.begin(), recentLines->lines.end()};
}

std::vector<std::string> RecentLogProblems()
{
    if (!recentLines)
        return {};
    return {recentLines->problems.begin(), recentLines->problems.end()};
}

float LoadingPercentage(std::size_t done, std::size_t count)
{
    if (!count)
        return 100.f;
    const std::size_t whole = done * 100 / count;
    return static_cast<float>(whole);
}

void MessageLoading(const std::string& text, float)
{
    WriteLine(Progress(), "Chargement", text, true);
}
