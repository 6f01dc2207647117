#include "check/NearestName.h"

#include <algorithm>
#include <cctype>

namespace
{
std::string Lower(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Edits from a to b, a swap of two neighbours counting as one.
std::size_t Slips(const std::string& a, const std::string& b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
        {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

bool StartsOrEndsWith(const std::string& text, const std::string& part)
{
    return text.size() > part.size() &&
           (text.compare(0, part.size(), part) == 0 || text.compare(text.size() - part.size(), part.size(), part) == 0);
}

// A known name written with a word before or after it ("RightArrow" for "Right"): the longest
// candidate the name starts or ends with, ignoring case. Names shorter than three letters say too
// little to be suggested this way.
std::string LongestAffix(const std::string& lowerName, const std::vector<std::string>& candidates)
{
    std::string longest;
    for (const std::string& candidate : candidates)
        if (candidate.size() >= 3 && candidate.size() > longest.size() && StartsOrEndsWith(lowerName, Lower(candidate)))
            longest = candidate;
    return longest;
}
} // namespace

std::string NearestName(const std::string& name, const std::vector<std::string>& candidates)
{
    // Beyond this length a name is no misspelling of a short one, and comparing costs too much.
    constexpr std::size_t longestCompared = 256;
    if (name.size() > longestCompared)
        return "";
    const std::size_t allowed = std::max<std::size_t>(1, name.size() / 4);
    const std::string lowerName = Lower(name);
    std::string nearest;
    std::size_t best = allowed + 1;
    for (const std::string& candidate : candidates)
    {
        // Names of very different lengths cannot be near; skipping them also bounds the work.
        if (candidate == name || candidate.size() > name.size() + allowed || name.size() > candidate.size() + allowed)
            continue;
        // Names equal but for case are 0 slips apart: they beat any misspelling.
        const std::size_t slips = Slips(lowerName, Lower(candidate));
        if (slips < best)
        {
            best = slips;
            nearest = candidate;
        }
    }
    return nearest.empty() ? LongestAffix(lowerName, candidates) : nearest;
}

std::string Suggestion(const std::string& name, const std::vector<std::string>& candidates)
{
    const std::string nearest = NearestName(name, candidates);
    return nearest.empty() ? "" : "; did you mean \"" + nearest + "\"?";
}
