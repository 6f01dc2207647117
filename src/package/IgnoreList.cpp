#include "package/IgnoreList.h"

#include "package/Packager.h"

#include <cctype>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
constexpr char anyFolders[] = "**";

// The names of a path, without empty ones or ".": "a//b/./c" gives a, b, c.
std::vector<std::string> NamesOf(const std::string& path)
{
    std::vector<std::string> names;
    std::istringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');)
        if (!name.empty() && name != ".")
            names.push_back(name);
    return names;
}

// Whether `c` is of the named class ("digit" for "[:digit:]"); nothing for an unknown name.
std::optional<bool> InNamedClass(const std::string& name, unsigned char c)
{
    static const std::pair<const char*, bool (*)(unsigned char)> classes[] = {
        {"alnum", [](unsigned char x) { return std::isalnum(x) != 0; }},
        {"alpha", [](unsigned char x) { return std::isalpha(x) != 0; }},
        {"blank", [](unsigned char x) { return std::isblank(x) != 0; }},
        {"cntrl", [](unsigned char x) { return std::iscntrl(x) != 0; }},
        {"digit", [](unsigned char x) { return std::isdigit(x) != 0; }},
        {"graph", [](unsigned char x) { return std::isgraph(x) != 0; }},
        {"lower", [](unsigned char x) { return std::islower(x) != 0; }},
        {"print", [](unsigned char x) { return std::isprint(x) != 0; }},
        {"punct", [](unsigned char x) { return std::ispunct(x) != 0; }},
        {"space", [](unsigned char x) { return std::isspace(x) != 0; }},
        {"upper", [](unsigned char x) { return std::isupper(x) != 0; }},
        {"xdigit", [](unsigned char x) { return std::isxdigit(x) != 0; }},
    };
    for (const auto& [known, test] : classes)
        if (name == known)
            return test(c);
    return std::nullopt;
}

// A named class "[:digit:]" starting at `at` in the pattern: whether `c` is of it, `at` moved
// past it; nothing when no known class starts there.
std::optional<bool> NamedClassAt(const std::string& pattern, std::size_t& at, unsigned char c)
{
    if (pattern.compare(at, 2, "[:") != 0)
        return std::nullopt;
    const std::size_t end = pattern.find(":]", at + 2);
    if (end == std::string::npos)
        return std::nullopt;
    const std::optional<bool> in = InNamedClass(pattern.substr(at + 2, end - at - 2), c);
    if (in)
        at = end + 2;
    return in;
}

// The class "[...]" whose "[" is at `p`: whether `c` is in it, `p` moved past its "]". A class
// that is never closed matches nothing.
bool InClass(const std::string& pattern, std::size_t& p, unsigned char c)
{
    std::size_t at = p + 1;
    const bool negated = at < pattern.size() && (pattern[at] == '!' || pattern[at] == '^');
    at += negated;
    bool found = false;
    for (bool first = true; at < pattern.size() && (first || pattern[at] != ']'); first = false)
    {
        if (const std::optional<bool> named = NamedClassAt(pattern, at, c))
        {
            found |= *named;
            continue;
        }
        if (pattern[at] == '\\' && at + 1 < pattern.size())
            ++at;
        unsigned char low = static_cast<unsigned char>(pattern[at++]);
        unsigned char high = low;
        if (at + 1 < pattern.size() && pattern[at] == '-' && pattern[at + 1] != ']')
        {
            at += 1 + (pattern[at + 1] == '\\' && at + 2 < pattern.size());
            high = static_cast<unsigned char>(pattern[at++]);
        }
        found |= low <= c && c <= high;
    }
    if (at >= pattern.size())
        return false;
    p = at + 1;
    return found != negated;
}

// Whether the element of the pattern at `p` ("?", a class, an escaped or a plain character)
// matches `c`; `p` then moves past it.
bool MatchesCharacter(const std::string& pattern, std::size_t& p, char c)
{
    switch (pattern[p])
    {
    case '?':
        ++p;
        return true;
    case '[':
        return InClass(pattern, p, static_cast<unsigned char>(c));
    case '\\':
        if (p + 1 == pattern.size())
            return false;
        ++p;
        [[fallthrough]];
    default:
        return pattern[p++] == c;
    }
}

// A name against a pattern of one name, where "*" matches any run of characters. When a match
// fails after a "*", the run it took grows by one and matching starts again after it: this
// takes time in proportion to the lengths of both, whatever the pattern.
bool MatchesName(const std::string& pattern, const std::string& name)
{
    std::size_t p = 0, n = 0;
    std::size_t afterStar = std::string::npos, starRun = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && pattern[p] == '*')
        {
            while (p < pattern.size() && pattern[p] == '*')
                ++p;
            afterStar = p;
            starRun = n;
            continue;
        }
        std::size_t next = p;
        if (p < pattern.size() && MatchesCharacter(pattern, next, name[n]))
        {
            p = next;
            ++n;
            continue;
        }
        if (afterStar == std::string::npos)
            return false;
        p = afterStar;
        n = ++starRun;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The names of a path against those of a pattern. "**" matches any number of folders, and at the
// end at least one name: "a/**" is what lies in a, not a itself.
bool MatchesPath(const std::vector<std::string>& pattern, const std::vector<std::string>& path)
{
    const std::size_t patternSize = pattern.size(), pathSize = path.size();
    // matches[i][j]: the pattern from its name i matches the path from its name j.
    std::vector<std::vector<bool>> matches(patternSize + 1, std::vector<bool>(pathSize + 1, false));
    matches[patternSize][pathSize] = true;
    for (std::size_t i = patternSize; i-- > 0;)
        for (std::size_t j = pathSize + 1; j-- > 0;)
            if (pattern[i] != anyFolders)
                matches[i][j] = j < pathSize && MatchesName(pattern[i], path[j]) && matches[i + 1][j + 1];
            else if (i + 1 == patternSize)
                matches[i][j] = j < pathSize;
            else
                matches[i][j] = matches[i + 1][j] || (j < pathSize && matches[i][j + 1]);
    return matches[0][0];
}

// The line without its line end and without the blanks that end it, unless the last is escaped.
std::string Trimmed(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    while (!line.empty() && line.back() == ' ' && !(line.size() >= 2 && line[line.size() - 2] == '\\'))
        line.pop_back();
    return line;
}
} // namespace

IgnoreList::IgnoreList(const std::string& text)
{
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        ++number;
        std::string pattern = Trimmed(line);
        if (pattern.empty() || pattern[0] == '#')
            continue;
        Pattern parsed{{pattern, number}, {}, pattern[0] == '!', false};
        pattern.erase(0, parsed.negated);
        parsed.foldersOnly = !pattern.empty() && pattern.back() == '/';
        const std::size_t slash = pattern.find('/');
        const bool tiedToFolder = slash != std::string::npos && slash + 1 < pattern.size();
        parsed.names = NamesOf(pattern);
        if (parsed.names.empty())
            continue;
        if (!tiedToFolder)
            parsed.names.insert(parsed.names.begin(), anyFolders);
        patterns.push_back(std::move(parsed));
    }
}

const IgnoreList::Pattern* IgnoreList::Deciding(const std::vector<std::string>& names, bool isFolder) const
{
    for (auto pattern = patterns.rbegin(); pattern != patterns.rend(); ++pattern)
        if ((isFolder || !pattern->foldersOnly) && MatchesPath(pattern->names, names))
            return &*pattern;
    return nullptr;
}

std::optional<IgnoreList::Rule> IgnoreList::RuleLeavingOut(const std::string& path, bool isFolder) const
{
    const std::vector<std::string> names = NamesOf(path);
    if (names.size() == 1 && names[0] == ignoreFileName)
        return Rule{ignoreFileName, 0};
    for (std::size_t count = 1; count <= names.size(); ++count)
    {
        const std::vector<std::string> leading(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(count));
        const Pattern* pattern = Deciding(leading, count < names.size() || isFolder);
        if (pattern && !pattern->negated)
            return pattern->rule;
    }
    return std::nullopt;
}

bool IgnoreList::Ignores(const std::string& path, bool isFolder) const
{
    return RuleLeavingOut(path, isFolder).has_value();
}

bool ReadIgnoreList(const std::string& folder, IgnoreList& list, std::string& error)
{
    const fs::path path = fs::path(folder) / ignoreFileName;
    std::error_code failure;
    const fs::file_status status = fs::status(path, failure);
    if (!fs::exists(status))
    {
        list = IgnoreList();
        return true;
    }
    // A FIFO or a device would hold the reader up, or never end.
    if (!fs::is_regular_file(status))
    {
        error = path.string() + " is not a regular file";
        return false;
    }
    std::string text;
    if (!ReadWholeFile(path.string(), text, error))
        return false;
    list = IgnoreList(text);
    return true;
}
