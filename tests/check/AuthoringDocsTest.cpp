// docs/authoring.md lists the names and formats the player knows, from the player's own tables, so
// that the guide never drifts from the player.
#include "check/MediaFormats.h"
#include "instructions/InputNames.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace
{
const std::string authoringGuide = std::string(ORVANE_SOURCE_DIR) + "/docs/authoring.md";

// Names with a number at their end in the order of that number: F2 before F10.
bool NaturalOrder(const std::string& a, const std::string& b)
{
    const auto split = [](const std::string& name)
    {
        std::size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
            --digits;
        const long number = digits < name.size() ? std::stol(name.substr(digits)) : -1;
        return std::make_pair(name.substr(0, digits), number);
    };
    return split(a) < split(b);
}

// The guide's line for these names: "- Label: `a`, `b`, ...".
std::string NamesLine(const std::string& label, std::vector<std::string> names)
{
    std::sort(names.begin(), names.end(), NaturalOrder);
    std::string line = "- " + label + ": ";
    for (const std::string& name : names)
        line += (name == names.front() ? "`" : ", `") + name + "`";
    return line + "\n";
}
} // namespace

TEST(AuthoringDocs, ListExactlyTheKeyButtonAndAxisNamesThePlayerKnows)
{
    const std::string guide = ReadFile(authoringGuide);
    for (const std::string& line :
         {NamesLine("Keys (`KeyPressed`)", KeyNameList()),
          NamesLine("Mouse buttons (`SourisBouton`)", MouseButtonNameList()),
          NamesLine("Joystick axes (`JoystickAxis`, `GetJoystickAxis`)", JoystickAxisNameList())})
        EXPECT_NE(guide.find(line), std::string::npos) << "docs/authoring.md should hold the line\n" << line;
}

TEST(AuthoringDocs, NameTheMediaFormatsThePlayerDecodes)
{
    const std::string guide = ReadFile(authoringGuide);
    for (const MediaKind kind : {MediaKind::Image, MediaKind::Sound, MediaKind::Music, MediaKind::Font})
        EXPECT_NE(guide.find(std::string("| ") + MediaFormatNames(kind)), std::string::npos)
            << "docs/authoring.md should name the formats " << MediaFormatNames(kind);
}
