#include "launcher/Options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
TEST(LauncherOptions, OptionsInAnyOrderAroundTheGame)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--where", "game.eov"}, {"game.eov", "--where"}, {"--where", "--", "game.eov"}})
    {
        LauncherOptions options;
        std::string error;
        ASSERT_TRUE(ParseLauncherOptions(arguments, options, error)) << error;
        EXPECT_TRUE(options.where);
        EXPECT_FALSE(options.open);
        EXPECT_EQ(options.game, "game.eov");
    }
}

TEST(LauncherOptions, UsageErrorsNameWhatIsWrong)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--foo", "game.eov"}, "unknown option --foo"},
        {{"game.eov", "--foo=3"}, "unknown option --foo"},
        {{"-x"}, "unknown option -x"},
        {{"--where=yes", "game.eov"}, "option --where takes no value"},
        {{"a.eov", "b.eov"}, "more than one game given: a.eov and b.eov"},
    };
    for (const Case& c : cases)
    {
        LauncherOptions options;
        std::string error;
        EXPECT_FALSE(ParseLauncherOptions(c.arguments, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(LauncherOptions, UsageHasALineForEveryOptionOfTheTable)
{
    std::ostringstream lines;
    PrintOptionLines(lines);
    for (const LauncherOption& option : LauncherOptionTable())
        EXPECT_NE(lines.str().find(std::string("  ") + option.name), std::string::npos) << option.name;
    EXPECT_NE(lines.str().find("--help, -h"), std::string::npos) << lines.str();
}
} // namespace
