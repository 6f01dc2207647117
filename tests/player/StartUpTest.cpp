/*
 * Checks how the player finds and enters its own folder at start-up, and what it prints when the
 * game description cannot be read. The folder is tested first as text computed from two strings,
 * then with real folders on disk. DecodeSrc is tested through its return value, the string it
 * fills and the captured standard output.
 */
#include "player/StartUp.h"
#include "diagnostics/Latin1.h"
#include "package/GameDescriptionCodec.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
TEST(StartUp, PlayerDirectoryComesFromTheStartPath)
{
    struct Case
    {
        const char* startPath;
        const char* workingDirectory;
        const char* directory;
    };
    // The result is not normalised: "./player" keeps its dot, and "/player" gives the root rather
    // than an empty string.
    const Case cases[] = {
        {"bin/player", "/home/u", "/home/u/bin"},
        {"/opt/g/player", "/home/u", "/opt/g"},
        {"/opt/g/player", "", "/opt/g"}, // an absolute path needs no working directory
        {"player", "/home/u", "/home/u"},
        {"./player", "/home/u", "/home/u/."},
        {"/player", "/home/u", "/"},
        {"player", "", ""}, // unknown working directory: keep it
        {"", "/home/u", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerDirectory(c.startPath, c.workingDirectory), c.directory) << c.startPath;
}

TEST(StartUp, MovesToThePlayerDirectory)
{
    TempDirectory folder;
    std::filesystem::create_directories(folder / "games/bin");
    // Declared after the temporary folder, so it is destroyed first and the process has left that
    // folder before it is removed.
    WorkingDirectory back(folder / "games");

    MoveToPlayerDirectory("bin/player");
    EXPECT_EQ(std::filesystem::current_path(), folder / "games/bin");
    // Only the directory part has to exist; no file named player is created here.
    MoveToPlayerDirectory((folder / "games/player").c_str());
    EXPECT_EQ(std::filesystem::current_path(), folder / "games");
    MoveToPlayerDirectory("missing/player"); // cannot be entered: stays
    EXPECT_EQ(std::filesystem::current_path(), folder / "games");
    MoveToPlayerDirectory(nullptr);
    EXPECT_EQ(std::filesystem::current_path(), folder / "games");
}

TEST(StartUp, DecodeSrcSaysWhyThePlayerCloses)
{
    std::string xml;
    CaptureStdout();
    EXPECT_FALSE(DecodeSrc("", xml));
    EXPECT_EQ(GetCapturedStdout(), "\nN'a pas pu charger src. Fermeture.\n");

    CaptureStdout();
    EXPECT_FALSE(DecodeSrc("AAAAAAAA", xml)); // zero bytes: a valid but empty description
    EXPECT_EQ(GetCapturedStdout(), "\nN'a pas pu décoder src (description du jeu vide). Fermeture.\n"_latin1);

    CaptureStdout();
    EXPECT_TRUE(DecodeSrc(EncodeGameDescription("<Game />"), xml));
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(xml, "<Game />");
}
} // namespace
