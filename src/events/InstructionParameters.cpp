/*
 * Reads the text that declares an instruction's parameters, such as "object Object, number X",
 * into kinds, names and optional flags. ParseParameters cuts it at each ", " and hands the pieces
 * to ParseItem, which finds the kind through KindNamed; one bad piece rejects the whole text.
 * KindWord reads the same table by position, so its rows must stay in the order of the enum.
 */
#include "events/InstructionTable.h"

namespace
{
// The kinds and their words, in the order of ParameterKind.
const std::pair<const char*, ParameterKind> kindWords[] = {
    {"object", ParameterKind::Object},
    {"number", ParameterKind::Number},
    {"text", ParameterKind::Text},
    {"compare", ParameterKind::Compare},
    {"modify", ParameterKind::Modify},
    {"yesno", ParameterKind::YesNo},
    {"layer", ParameterKind::Layer},
    {"scene", ParameterKind::Scene},
    {"sound", ParameterKind::Sound},
    {"music", ParameterKind::Music},
    {"font", ParameterKind::Font},
    {"key", ParameterKind::Key},
    {"mousebutton", ParameterKind::MouseButton},
    {"axis", ParameterKind::Axis},
    {"joystick", ParameterKind::Joystick},
    {"colour", ParameterKind::Colour},
    {"animation", ParameterKind::Animation},
    {"direction", ParameterKind::Direction},
    {"timer", ParameterKind::Timer},
    {"grouppath", ParameterKind::GroupPath},
    {"plain", ParameterKind::Plain},
};

std::optional<ParameterKind> KindNamed(const std::string& word)
{
    for (const auto& [name, kind] : kindWords)
        if (word == name)
            return kind;
    return std::nullopt;
}

// "kind Name" or "kind Name?"; the name may hold spaces.
std::optional<ParameterInfo> ParseItem(const std::string& item)
{
    const std::size_t space = item.find(' ');
    // Refuses a kind without a name, "number" or "number ", so the name below has a last character
    // to look at.
    if (space == std::string::npos || space + 1 == item.size())
        return std::nullopt;
    const auto kind = KindNamed(item.substr(0, space));
    if (!kind)
        return std::nullopt;
    std::string name = item.substr(space + 1);
    const bool optional = name.back() == '?';
    if (optional)
        name.pop_back();
    // A separator without its space is caught here: "number X,number Y" arrives as one item named
    // "X,number Y". A lone "?" has become an empty name.
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.find(',') != std::string::npos)
        return std::nullopt;
    return ParameterInfo{*kind, name, optional};
}
} // namespace

const char* KindWord(ParameterKind kind)
{
    return kindWords[static_cast<int>(kind)].first;
}

std::optional<std::vector<ParameterInfo>> ParseParameters(const std::string& parameters)
{
    std::vector<ParameterInfo> parsed;
    // No parameters is a valid declaration: an empty list, not a failure.
    if (parameters.empty())
        return parsed;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = parameters.find(", ", start);
        // For the last item comma is npos, and substr stops at the end of the text.
        const auto item = ParseItem(parameters.substr(start, comma - start));
        if (!item)
            return std::nullopt;
        parsed.push_back(*item);
        if (comma == std::string::npos)
            return parsed;
        start = comma + 2;
    }
}
