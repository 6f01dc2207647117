// The ignore file of a game folder, read as git reads a .gitignore.
#include "package/IgnoreList.h"

#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(IgnoreList, MatchesAsGitignorePatternsDo)
{
    struct Case
    {
        const char* patterns;
        const char* path;
        bool isFolder;
        bool ignored;
    };
    const Case cases[] = {
        // A name alone matches at any depth, files and folders alike.
        {"ci-input.txt", "ci-input.txt", false, true},
        {"ci-input.txt", "tests/ci-input.txt", false, true},
        {"ci-input.txt", "ci-input.txt.bak", false, false},
        {"notes", "notes", true, true},
        // Comments and blank lines say nothing; "\#" is a name starting with "#".
        {"# ci-input.txt\n\n", "ci-input.txt", false, false},
        {"\\#draft", "#draft", false, true},
        // "*" and "?" within a name, never across a "/".
        {"*.json", "dumps/end.json", false, true},
        {"ci-*.json", "ci-dump.json", false, true},
        {"ci-*.json", "ci.json", false, false},
        {"sprites/*.png", "sprites/a/b.png", false, false},
        {"shot-?.png", "shot-1.png", false, true},
        {"shot-?.png", "shot-10.png", false, false},
        // A "/" at the start or in the middle ties the pattern to the game folder.
        {"/ci-input.txt", "tests/ci-input.txt", false, false},
        {"/ci-input.txt", "ci-input.txt", false, true},
        {"tests/ci-input.txt", "tests/ci-input.txt", false, true},
        {"tests/ci-input.txt", "old/tests/ci-input.txt", false, false},
        // A trailing "/" matches folders only, and so everything in them.
        {"dumps/", "dumps", false, false},
        {"dumps/", "dumps", true, true},
        {"dumps/", "ci/dumps/end.json", false, true},
        // "**" across folders: before, after and between names.
        {"**/end.json", "end.json", false, true},
        {"**/end.json", "a/b/end.json", false, true},
        {"ci/**", "ci/a/b.txt", false, true},
        {"ci/**", "ci", true, false},
        {"a/**/b", "a/b", false, true},
        {"a/**/b", "a/x/y/b", false, true},
        {"a/**/b", "a/x/y/c", false, false},
        // Character classes, negated ones and named ones.
        {"take[0-9].wav", "take7.wav", false, true},
        {"take[0-9].wav", "takex.wav", false, false},
        {"take[!0-9].wav", "takex.wav", false, true},
        {"take[^0-9].wav", "take7.wav", false, false},
        {"take[[:digit:]].wav", "take3.wav", false, true},
        {"take[]x].wav", "take].wav", false, true},
        {"take[0-9.wav", "take[0-9.wav", false, false}, // never closed: matches nothing
        // Escapes make a character plain; trailing blanks go unless escaped.
        {"\\*.txt", "*.txt", false, true},
        {"\\*.txt", "a.txt", false, false},
        {"\\!important", "!important", false, true},
        {"draft.txt   ", "draft.txt", false, true},
        {"space\\ ", "space ", false, true},
        {"notes.txt\r", "notes.txt", false, true},
        // The last pattern that matches decides; "!" takes back.
        {"*.wav\n!music.wav", "music.wav", false, false},
        {"*.wav\n!music.wav", "bounce.wav", false, true},
        {"!music.wav\n*.wav", "music.wav", false, true},
        // A file of a folder left out stays out, as with git.
        {"ci/\n!ci/keep.txt", "ci/keep.txt", false, true},
        {"ci/**\n!ci/keep.txt", "ci/keep.txt", false, false},
        // The ignore file is always left out; names are compared case included.
        {"", ".orvaneignore", false, true},
        {"", "sprites/.orvaneignore", false, false},
        {"*.PNG", "ball.png", false, false},
        {"/", "ball.png", false, false},
    };
    for (const Case& each : cases)
        EXPECT_EQ(IgnoreList(each.patterns).Ignores(each.path, each.isFolder), each.ignored)
            << testing::PrintToString(each.patterns) << " with " << each.path << (each.isFolder ? "/" : "");
}

TEST(IgnoreList, NamesThePatternThatLeavesAPathOut)
{
    const IgnoreList list("# CI files\nci/\n*.json\n!keep.json\n");
    const auto rule = list.RuleLeavingOut("ci/run.txt", false);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->pattern, "ci/");
    EXPECT_EQ(rule->line, 2);
    EXPECT_EQ(list.RuleLeavingOut("end.json", false)->line, 3);
    EXPECT_FALSE(list.RuleLeavingOut("keep.json", false));
    EXPECT_EQ(list.RuleLeavingOut(".orvaneignore", false)->line, 0);
}

// Names made of many stars take time in proportion to their length, not exponentially.
TEST(IgnoreList, StarsDoNotBacktrackWithoutEnd)
{
    const IgnoreList list(std::string(40, '*') + "a*a*a*a*a*a*a*a*a*b");
    EXPECT_FALSE(list.Ignores(std::string(200, 'a'), false));
    EXPECT_FALSE(list.Ignores("**/**/**/**/**/**/**/**/**/**/x", false));
}

TEST(IgnoreList, ReadsTheFileOfTheFolder)
{
    TempDirectory folder;
    IgnoreList list;
    std::string error;
    ASSERT_TRUE(ReadIgnoreList(folder.Path().string(), list, error)) << error;
    EXPECT_FALSE(list.Ignores("ci-input.txt", false));

    WriteFile(folder / ".orvaneignore", "ci-input.txt\n");
    ASSERT_TRUE(ReadIgnoreList(folder.Path().string(), list, error)) << error;
    EXPECT_TRUE(list.Ignores("ci-input.txt", false));

    WriteFile(folder / ".orvaneignore", "");
    ASSERT_TRUE(ReadIgnoreList(folder.Path().string(), list, error)) << error;
    EXPECT_FALSE(list.Ignores("ci-input.txt", false));

    // A FIFO would hold the reader up: it is refused at once.
    std::filesystem::remove(folder / ".orvaneignore");
    ASSERT_EQ(::mkfifo((folder / ".orvaneignore").c_str(), 0600), 0);
    EXPECT_FALSE(ReadIgnoreList(folder.Path().string(), list, error));
    EXPECT_EQ(error, folder / ".orvaneignore" + " is not a regular file");
}
