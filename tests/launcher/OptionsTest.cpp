/*
 * Checks how the launcher's arguments become a LauncherOptions and what is said when they cannot.
 * ParseLauncherOptions fills the options or the error through references and returns whether it
 * succeeded, so each case starts with fresh ones. The usage text is printed from the table made by
 * LauncherOptionTable, and the last test compares the two.
 */
#include "launcher/Options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
TEST(LauncherOptions, OptionsInAnyOrderAroundTheGame)
{
    // The game is the argument that is not an option, wherever it stands. "--" is dropped and what
    // follows it is taken as the game.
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

// Both spellings have to give the same result; in the first, "3" belongs to --scale and must not
// be taken for the game.
TEST(LauncherOptions, ValueGivenApartOrAfterAnEqualsSign)
{
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--scale", "3", "game.eov"}, {"game.eov", "--scale=3"}})
    {
        LauncherOptions options;
        std::string error;
        ASSERT_TRUE(ParseLauncherOptions(arguments, options, error)) << error;
        EXPECT_EQ(options.scale, 3u);
        EXPECT_EQ(options.game, "game.eov");
        EXPECT_TRUE(options.Scaled());
    }
}

TEST(LauncherOptions, UsageErrorsNameWhatIsWrong)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
    };
    // 0 and 17 lie just outside the range 1 to 16, and "2x" must not be read as 2. "-x" alone is
    // reported as unknown, before the lack of a game.
    const Case cases[] = {
        {{"--foo", "game.eov"}, "unknown option --foo"},
        {{"game.eov", "--foo=3"}, "unknown option --foo"},
        {{"-x"}, "unknown option -x"},
        {{"--where=yes", "game.eov"}, "option --where takes no value"},
        {{"a.eov", "b.eov"}, "more than one game given: a.eov and b.eov"},
        {{"game.eov", "--scale"}, "option --scale needs a value: --scale N"},
        {{"--scale", "0", "game.eov"}, "--scale takes a whole number from 1 to 16, not \"0\""},
        {{"--scale=17", "game.eov"}, "--scale takes a whole number from 1 to 16, not \"17\""},
        {{"--scale", "2x", "game.eov"}, "--scale takes a whole number from 1 to 16, not \"2x\""},
    };
    for (const Case& c : cases)
    {
        LauncherOptions options;
        std::string error;
        EXPECT_FALSE(ParseLauncherOptions(c.arguments, options, error)) << c.error;
        // The whole message is compared, so a change in its wording has to be made here too.
        EXPECT_EQ(error, c.error);
    }
}

TEST(LauncherOptions, UsageHasALineForEveryOptionOfTheTable)
{
    std::ostringstream lines;
    LauncherOptions options;
    const std::vector<CommandOption> table = LauncherOptionTable(options);
    PrintOptionLines(lines, table);
    // Looks for each name after the two spaces that indent a line, so an option added to the table
    // without its usage line fails here.
    for (const CommandOption& option : table)
        EXPECT_NE(lines.str().find(std::string("  ") + option.name), std::string::npos) << option.name;
    EXPECT_NE(lines.str().find("--help, -h"), std::string::npos) << lines.str();
}
} // namespace
