#include "check/NearestName.h"

#include <gtest/gtest.h>

TEST(NearestName, SuggestsWhatASlipOfTheKeysMeant)
{
    const std::vector<std::string> names = {"PosX", "PosY", "MettreX", "AND", "width", "timeDelta", "Ball"};
    const std::pair<const char*, const char*> cases[] = {
        {"PosZ", "PosX"},           // one letter changed
        {"MettreXX", "MettreX"},    // one letter added
        {"widht", "width"},         // two letters swapped
        {"And", "AND"},             // case alone
        {"timedelta", "timeDelta"}, // case alone beats any slip
        {"Bal", "Ball"},            // one letter missing
        {"Paddle", ""},             // nothing near
        {"dx", ""},                 // short names allow one slip only, and "x" is no candidate
        {"Ball", ""},               // the name itself is no suggestion
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(NearestName(name, names), expected) << name;
    EXPECT_EQ(NearestName(std::string(100000, 'a'), {std::string(99999, 'a')}), "");
    // A known name with a word before or after it, the longest such name first.
    const std::vector<std::string> keys = {"Up", "Right", "RShift", "Shift", "Space"};
    EXPECT_EQ(NearestName("RightArrow", keys), "Right");
    EXPECT_EQ(NearestName("ArrowRight", keys), "Right");
    EXPECT_EQ(NearestName("LeftRShift", keys), "RShift");
    EXPECT_EQ(NearestName("space", keys), "Space");
    EXPECT_EQ(NearestName("UpArrow", keys), ""); // two letters say too little
    EXPECT_EQ(Suggestion("Bal", names), "; did you mean \"Ball\"?");
    EXPECT_EQ(Suggestion("Paddle", names), "");
}
