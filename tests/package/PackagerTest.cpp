/*
 * Checks which files of a game folder ListGameSources lists for a package, under which entry names
 * and in which order. Each test fills a temporary folder with small files, makes the list, and
 * compares the names, the skipped files or the error with what is expected.
 */
#include "package/Packager.h"

#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// The entry names of what the packer lists for the folder, in package order.
std::vector<std::string> NamesOf(const std::vector<PackageSource>& sources)
{
    std::vector<std::string> names;
    for (const PackageSource& source : sources)
        names.push_back(source.name);
    return names;
}
} // namespace

TEST(ListGameSources, DescriptionAsWrittenThenTheLoadingScreenThenTheFilesInNameOrderAndNothingWritten)
{
    TempDirectory game;
    WriteFile(game / "game.xml", "<Game/>");
    WriteFile(game / "loadingscreen.xml", "<Chargement/>");
    fs::create_directory(game / "sprites");
    WriteFile(game / "sprites/ball.png", "ball");
    WriteFile(game / "a.wav", "a");
    WriteFile(game / ".notes", "hidden");

    std::vector<PackageSource> sources;
    std::vector<std::string> skipped;
    std::string error;
    ASSERT_TRUE(ListGameSources(game.Path().string(), game / "game.eov", sources, error, &skipped)) << error;

    // The description goes in as "src" and the loading screen loses its extension; the other files
    // keep their path within the folder, so "a.wav" comes before "sprites/ball.png".
    EXPECT_EQ(NamesOf(sources), (std::vector<std::string>{"src", "loadingscreen", "a.wav", "sprites/ball.png"}));
    EXPECT_EQ(sources[0].bytes, "<Game/>");
    // The description carries its bytes in the list and has no path, while the picture is listed
    // by its path on disk.
    EXPECT_EQ(sources[0].path, "");
    EXPECT_EQ(sources[3].path, game / "sprites/ball.png");
    EXPECT_EQ(skipped, std::vector<std::string>{"the hidden file .notes"});
    EXPECT_FALSE(fs::exists(game / "game.eov"));
}

// What the ignore file names stays out without a word, the ignore file too; the description and
// the loading screen always go in.
TEST(ListGameSources, LeavesOutWhatTheIgnoreFileNames)
{
    TempDirectory game;
    WriteFile(game / "game.xml", "<Game/>");
    WriteFile(game / "loadingscreen.xml", "<Chargement/>");
    // "*.xml" matches the description and the loading screen too, which go in all the same,
    // whereas sauvegarde.xml stays out. "ci/" leaves out the folder with all it holds, so
    // "!ci/kept.txt" takes nothing back.
    WriteFile(game / ".orvaneignore", "# CI\n*.xml\nci/\n!ci/kept.txt\n*.json\n");
    WriteFile(game / "ball.png", "ball");
    WriteFile(game / "ci-dump.json", "{}");
    WriteFile(game / "sauvegarde.xml", "<save/>");
    fs::create_directories(game / "ci/deeper");
    WriteFile(game / "ci/kept.txt", "in a folder left out");
    WriteFile(game / "ci/deeper/input.txt", "10 key-down Left");

    std::vector<PackageSource> sources;
    std::vector<std::string> skipped;
    std::string error;
    ASSERT_TRUE(ListGameSources(game.Path().string(), game / "game.eov", sources, error, &skipped)) << error;

    EXPECT_EQ(NamesOf(sources), (std::vector<std::string>{"src", "loadingscreen", "ball.png"}));
    EXPECT_EQ(skipped, std::vector<std::string>{});
}

TEST(ListGameSources, RefusesAnIgnoreFileItCannotRead)
{
    TempDirectory game;
    WriteFile(game / "game.xml", "<Game/>");
    // A folder in the place of the ignore file has no patterns to read. The listing must fail
    // here: going on without them could pack files meant to stay out.
    fs::create_directory(game / ".orvaneignore");
    std::vector<PackageSource> sources;
    std::string error;
    EXPECT_FALSE(ListGameSources(game.Path().string(), game / "game.eov", sources, error));
    EXPECT_EQ(error, game / ".orvaneignore" + " is not a regular file");
}
