// Changes in a game folder, told once they have settled.
#include "launcher/FolderWatch.h"

#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{
// The tests pass the watch its times, so a quiet spell is a sum on a clock reading and nobody has
// to sleep through it.
class FolderWatchTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so each test starts with a folder
    // that is being watched.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(watch.Start(folder.Path().string(), error)) << error;
    }

    // Whether the watch tells of a change once it has been quiet long enough, and not before.
    bool SettlesAfterQuiet()
    {
        // One reading serves both calls, which puts them exactly quietTime apart however slowly
        // the test runs. The first call lets the watch notice what changed, the second asks again
        // after the quiet. A true answer also uses the change up, so the next call starts from a
        // settled folder.
        const auto now = FolderWatch::Clock::now();
        if (watch.Settled(now))
            ADD_FAILURE() << "settled without quiet";
        return watch.Settled(now + FolderWatch::quietTime);
    }

    // Declared before the watch, so it is destroyed after it and the folder outlives its watch.
    TempDirectory folder;
    FolderWatch watch;
};
} // namespace

TEST_F(FolderWatchTest, ChangesSettleOnceAfterQuiet)
{
    EXPECT_FALSE(SettlesAfterQuiet());
    WriteFile(folder / "game.xml", "<Game>");
    const auto now = FolderWatch::Clock::now();
    EXPECT_FALSE(watch.Settled(now));
    // The rest of the file, written a moment later: the quiet starts again.
    std::ofstream(folder / "game.xml", std::ios::app) << "</Game>";
    // One millisecond short of a full quiet counted from now, so this call meets the second write
    // before the first has settled.
    const auto later = now + FolderWatch::quietTime - std::chrono::milliseconds(1);
    EXPECT_FALSE(watch.Settled(later));
    EXPECT_TRUE(watch.Settled(later + FolderWatch::quietTime));
    // The change was told by the call before. Another quiet span with nothing new written tells
    // nothing.
    EXPECT_FALSE(watch.Settled(later + 2 * FolderWatch::quietTime));
}

TEST_F(FolderWatchTest, WhatCountsAsAChange)
{
    WriteFile(folder / "ball.png", "x");
    // Uses up the creation of ball.png, which the removal case needs, so that it is not taken for
    // the first case's change.
    ASSERT_TRUE(SettlesAfterQuiet());
    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool counts;
    };
    // The cases run in this order on one folder and build on each other: sprites must exist before
    // a.png goes into it, and ci is ignored only between the two writes of the ignore file.
    const std::vector<Case> cases = {
        {"file moved in",
         [&]
         {
             // Beside the watched folder, not in it, so only the rename brings a change inside.
             const std::string outside = folder.Path().string() + "-in.png";
             WriteFile(outside, "x");
             std::filesystem::rename(outside, folder / "in.png");
         },
         true},
        {"file removed", [&] { std::filesystem::remove(folder / "ball.png"); }, true},
        {"new subfolder", [&] { std::filesystem::create_directory(folder / "sprites"); }, true},
        {"file in the new subfolder", [&] { WriteFile(folder / "sprites/a.png", "x"); }, true},
        {"hidden file", [&] { WriteFile(folder / ".game.xml.swp", "x"); }, false},
        {"backup", [&] { WriteFile(folder / "game.xml~", "x"); }, false},
        {"vim's probe", [&] { WriteFile(folder / "4913", "x"); }, false},
        {"emacs's autosave", [&] { WriteFile(folder / "#game.xml#", "x"); }, false},
        // The ignore file changes what the package holds; what it names is no part of the game.
        {"ignore file", [&] { WriteFile(folder / ".orvaneignore", "*.json\nci/\n"); }, true},
        {"file the ignore file names", [&] { WriteFile(folder / "ci-dump.json", "{}"); }, false},
        {"folder the ignore file names", [&] { std::filesystem::create_directory(folder / "ci"); }, false},
        {"file in that folder", [&] { WriteFile(folder / "ci/input.txt", "x"); }, false},
        {"ignore file taking the folder back", [&] { WriteFile(folder / ".orvaneignore", "*.json\n"); }, true},
        {"file in the folder taken back", [&] { WriteFile(folder / "ci/input.txt", "y"); }, true},
    };
    for (const Case& each : cases)
    {
        each.change();
        EXPECT_EQ(SettlesAfterQuiet(), each.counts) << each.what;
    }
}

// The folder swapped for another, or removed and made again: watched again once it is back.
TEST(FolderWatch, AFolderSwappedOrMadeAgainIsWatchedAgain)
{
    // The game folder is a child of the temporary one, so it can be renamed and removed while its
    // parent stays.
    TempDirectory root;
    const std::filesystem::path game = root.Path() / "game";
    std::filesystem::create_directories(game);
    FolderWatch watch;
    std::string error;
    ASSERT_TRUE(watch.Start(game.string(), error)) << error;
    const auto settles = [&watch]
    {
        const auto now = FolderWatch::Clock::now();
        return !watch.Settled(now) && watch.Settled(now + FolderWatch::quietTime);
    };
    // First another directory takes over the path by renaming, then the directory is deleted and
    // made anew. Both leave a folder at the game's path, as the next round needs.
    const std::function<void()> comings[] = {
        [&]
        {
            std::filesystem::create_directories(root.Path() / "new");
            std::filesystem::rename(game, root.Path() / "old");
            std::filesystem::rename(root.Path() / "new", game);
            std::filesystem::remove_all(root.Path() / "old");
        },
        [&]
        {
            std::filesystem::remove_all(game);
            std::filesystem::create_directories(game);
        },
    };
    for (const auto& comeBack : comings)
    {
        comeBack();
        EXPECT_TRUE(settles());
        // True for the settling that followed the return, and false again after an ordinary
        // change. The write between the two shows that the new directory itself is being watched.
        EXPECT_TRUE(watch.WatchedAgain());
        WriteFile((game / "game.xml").string(), "<Game />");
        EXPECT_TRUE(settles());
        EXPECT_FALSE(watch.WatchedAgain());
    }
    // Changes beside the folder are none of its own.
    WriteFile((root.Path() / "other.txt").string(), "x");
    EXPECT_FALSE(settles());
}
