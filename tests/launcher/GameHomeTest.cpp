/*
 * Checks the way from a command's path to the folder where a game keeps its data. LocateGame turns
 * the path into a GameLocation, ReadGameNames reads the game's name from it, GameHomeName makes a
 * folder name of that, and PrepareGameHome creates the folder with the package in it.
 * CarryOverOlderHome deals with folders named by an earlier scheme. Failures come back as false
 * with a reason in an error string, so the tests check both. File tests work in temporary folders.
 */
#include "launcher/GameHome.h"
#include "diagnostics/Latin1.h"
#include "package/Packager.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
const std::string hello = std::string(ORVANE_SOURCE_DIR) + "/examples/hello";

TEST(LauncherDataFolder, XdgDataHomeWhenAbsoluteElseTheUsersHome)
{
    struct Case
    {
        const char* xdgDataHome;
        const char* home;
        std::string folder;
    };
    // An empty or relative XDG_DATA_HOME counts as unset. Without an absolute home either, the
    // result is the empty string.
    const Case cases[] = {
        {"/data", "/home/u", "/data/orvane"},
        {nullptr, "/home/u", "/home/u/.local/share/orvane"},
        {"", "/home/u", "/home/u/.local/share/orvane"},
        {"relative/data", "/home/u", "/home/u/.local/share/orvane"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LauncherDataFolder(c.xdgDataHome, c.home), c.folder)
            << (c.xdgDataHome ? c.xdgDataHome : "unset") << " " << (c.home ? c.home : "unset");
}

TEST(GameHomeName, GameNameInUtf8MadeSafeForAFolder)
{
    // The last field is the display name, which stands in when the description gives no name.
    const GameLocation pong{"/games/pong", true, "pong-folder"};
    // Each é takes two bytes in UTF-8, so 32 of them fill the 64 bytes a name is cut to.
    std::string cutName;
    for (int i = 0; i < 32; ++i)
        cutName += "é";
    struct Case
    {
        std::string latin1Name;
        std::string homeName;
    };
    // A slash or a control character becomes an underscore. The hashes are written out because a
    // different hash would give existing games another home.
    const Case cases[] = {
        {"Pong", "Pong"},
        {"Collecteur de pièces"_latin1, "Collecteur de pièces"},
        {"", "pong-folder"}, // the description names none
        // What loses something of the name is followed by a hash of the exact name.
        {"AC/DC", "AC_DC-d78d8fef"},
        {"two\nlines\x7F", "two_lines_-c1705f9d"},
        {std::string(100, '\xE9'), cutName + "-35c0b9a9"}, // 64 bytes, never cut inside a character
    };
    for (const Case& c : cases)
    {
        std::string homeName, error;
        EXPECT_TRUE(GameHomeName(c.latin1Name, pong, homeName, error)) << error;
        EXPECT_EQ(homeName, c.homeName);
    }

    // Another game of the same name shares the home.
    std::string other, error;
    // The path differs from pong's, and the result is still plain Pong: the path plays no part in
    // the name.
    ASSERT_TRUE(GameHomeName("Pong", GameLocation{"/games/pong2", true, ""}, other, error));
    EXPECT_EQ(other, "Pong");
    std::string readable;
    // The same replacement without the hash, so different games can get the same readable name.
    ASSERT_TRUE(ReadableHomeName("AC/DC", pong, readable, error));
    EXPECT_EQ(readable, "AC_DC");
}

// Names that the readable form once made one: each its own home now.
TEST(GameHomeName, DifferentNamesGiveDifferentHomes)
{
    const std::string longName(300, 'x');
    // The long names differ only after the cut, the others only in characters that get replaced,
    // so each pair is alike in its readable form.
    const std::pair<std::string, std::string> pairs[] = {
        {longName + "1", longName + "2"}, {"Ma/Suite", "Ma_Suite"}, {"Jeu\x01", "Jeu\x02"}};
    for (const auto& [first, second] : pairs)
    {
        std::string firstHome, secondHome, error;
        // Both names get the same location, so only the name can make the homes differ.
        ASSERT_TRUE(GameHomeName(first, GameLocation{"/games/a", true, ""}, firstHome, error)) << error;
        ASSERT_TRUE(GameHomeName(second, GameLocation{"/games/a", true, ""}, secondHome, error)) << error;
        EXPECT_NE(firstHome, secondHome) << first;
    }
}

// The names homes had before: the name and a hash of the path, the same on every machine.
TEST(GameHomeName, PathKeyedNamesAreThoseOfOlderHomes)
{
    // One name at two paths gives two folders here, unlike GameHomeName.
    EXPECT_EQ(PathKeyedHomeName("Pong", GameLocation{"/games/pong", true, ""}), "Pong-32a5aeec");
    EXPECT_EQ(PathKeyedHomeName("Pong", GameLocation{"/games/pong2", true, ""}), "Pong-98d2477a");
}

TEST(GameHomeName, NamesLeadingOutOfTheDataFolderOrNamingNoFolderAreRefused)
{
    // These hold slashes or dots that replacing could have made harmless, as in AC/DC, yet they
    // are refused outright.
    for (const std::string name : {"..", "../escape", "a/../../escape", "/etc/escape"})
    {
        std::string homeName, error;
        EXPECT_FALSE(GameHomeName(name, GameLocation{"/games/pong", true, ""}, homeName, error)) << name;
        EXPECT_NE(error.find("would lead out of the data folder"), std::string::npos) << error;
    }
    // "." would be the data folder itself; a game at the root of the file system names no folder.
    for (const std::string name : {".", ""})
    {
        std::string homeName, error;
        // The location has an empty display name, so the empty name has nothing to fall back on.
        EXPECT_FALSE(GameHomeName(name, GameLocation{"/", true, ""}, homeName, error)) << name;
        EXPECT_NE(error.find("no name that can name its home"), std::string::npos) << error;
    }
}

// The data folder holding an older home of a game, named by its path, and its home by its name.
class OlderHome : public testing::Test
{
protected:
    OlderHome()
    {
        fs::create_directories(older);
        WriteFile(older + "/save.xml", "older");
    }

    // Returns the result besides expecting it, so that a test can stop with ASSERT_TRUE when
    // carrying over failed.
    bool CarryOver(std::string& notice)
    {
        std::string error;
        const bool carried = CarryOverOlderHome(older, home, notice, error);
        EXPECT_TRUE(carried) << error;
        return carried;
    }

    // Must stay before the two paths, whose initialisers use it: members are initialised in the
    // order they are declared.
    TempDirectory root;
    const std::string older = root / "Pong-32a5aeec";
    const std::string home = root / "Pong";
};

TEST_F(OlderHome, BecomesTheHomeWhenThereIsNone)
{
    std::string notice;
    // The save is found under the new name and the old folder is gone, so it was moved and not
    // copied. Nothing is left for the user to decide, hence no notice.
    ASSERT_TRUE(CarryOver(notice));
    EXPECT_EQ(ReadFile(home + "/save.xml"), "older");
    EXPECT_FALSE(fs::exists(older));
    EXPECT_EQ(notice, "");
}

TEST_F(OlderHome, IsLeftAsItWasBesideAHomeAndSaidOnce)
{
    fs::create_directories(home);
    WriteFile(home + "/save.xml", "newer");
    std::string first, second;
    ASSERT_TRUE(CarryOver(first));
    // Both folders are still there, as in the first call, but the notice is not repeated.
    ASSERT_TRUE(CarryOver(second));
    EXPECT_NE(first.find(older + " is left as it was"), std::string::npos) << first;
    EXPECT_EQ(second, "");
    EXPECT_EQ(ReadFile(home + "/save.xml"), "newer");
    EXPECT_EQ(ReadFile(older + "/save.xml"), "older");
}

// Builds both forms of one game, so the tests can compare a folder with its package.
class GameFiles : public testing::Test
{
protected:
    // A copy of the hello game folder, and the same game packed.
    GameFiles()
    {
        // Without the recursive option, this copies the files directly in the example folder but
        // none of its subfolders.
        fs::copy(hello, root / "hello");
        std::string error;
        // EXPECT and not ASSERT, which returns from the function and so cannot be used in a
        // constructor.
        EXPECT_TRUE(PackGame(root / "hello", root / "hello.eov", error)) << error;
    }

    GameLocation Located(const std::string& argument)
    {
        GameLocation game;
        std::string error;
        EXPECT_TRUE(LocateGame(argument, game, error)) << error;
        return game;
    }

    TempDirectory root;
};

TEST_F(GameFiles, GameIsAPackageAGameFolderItsDescriptionOrAFolderHoldingAPackage)
{
    fs::create_directory(root / "installed");
    fs::copy_file(root / "hello.eov", root / "installed/gam.eov");
    fs::create_directory_symlink(root / "hello", root / "link");
    struct Case
    {
        std::string argument;
        std::string path;
        bool isFolder;
        std::string displayName;
    };
    // Located paths have their links resolved, and the temporary folder may itself lie behind one,
    // so the expected paths start from its canonical form.
    const std::string real = fs::canonical(root.Path()).string();
    // A package found inside a folder is shown under the folder's name, as gam.eov is called the
    // same for every game. A package given directly is shown by its file name without the
    // extension.
    const Case cases[] = {
        {root / "hello", real + "/hello", true, "hello"},
        {root / "hello/game.xml", real + "/hello", true, "hello"},
        {root / "link", real + "/hello", true, "hello"}, // links resolved: one game, one home
        {root / "hello.eov", real + "/hello.eov", false, "hello"},
        {root / "installed", real + "/installed/gam.eov", false, "installed"},
    };
    for (const Case& c : cases)
    {
        const GameLocation game = Located(c.argument);
        EXPECT_EQ(game.path, c.path) << c.argument;
        EXPECT_EQ(game.isFolder, c.isFolder) << c.argument;
        EXPECT_EQ(game.displayName, c.displayName) << c.argument;
    }
}

TEST_F(GameFiles, WhatHoldsNoGameIsRefusedWithItsReason)
{
    fs::create_directory(root / "empty");
    struct Case
    {
        std::string argument;
        std::string reason;
    };
    // Each reason is a part of the message, searched for in it. /dev/null exists but is neither a
    // regular file nor a folder.
    const Case cases[] = {
        {root / "missing", "No such file or directory"},
        {root / "empty", "holds no game: neither game.xml nor gam.eov"},
        {"/dev/null", "is neither a game package nor a game folder"},
    };
    for (const Case& c : cases)
    {
        GameLocation game;
        std::string error;
        EXPECT_FALSE(LocateGame(c.argument, game, error)) << c.argument;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(GameFiles, NamesComeFromTheDescriptionOfAFolderOrAPackage)
{
    fs::create_directory(root / "noname");
    // No game name and a scene without nom: both are read as empty strings, and the scene keeps
    // its place in the list. The names stay in Latin-1, so \xe9 comes back as the same byte.
    WriteFile(root / "noname/game.xml",
              "<Game><Info><Auteur value=\"x\" /></Info>"
              "<Scenes><Scene nom=\"A\" /><Scene /><Scene nom=\"\xe9t\xe9\" /></Scenes></Game>");
    WriteFile(root / "notapackage.eov", "just text");
    struct Case
    {
        GameLocation game;
        bool read;
        std::string name;
        std::vector<std::string> scenes;
    };
    // The last location is made by hand, so that ReadGameNames meets the bad file itself.
    const Case cases[] = {
        {Located(root / "hello"), true, "Hello", {"Hello"}},
        {Located(root / "hello.eov"), true, "Hello", {"Hello"}},
        {Located(root / "noname"), true, "", {"A", "", "\xe9t\xe9"}},
        {GameLocation{root / "notapackage.eov", false, ""}, false, "", {}},
    };
    for (const Case& c : cases)
    {
        GameNames names;
        std::string error;
        EXPECT_EQ(ReadGameNames(c.game, names, error), c.read) << c.game.path;
        EXPECT_EQ(names.name, c.name);
        EXPECT_EQ(names.scenes, c.scenes);
        // An error is set exactly when reading failed.
        EXPECT_EQ(error.empty(), c.read) << error;
    }
}

TEST_F(GameFiles, HomeIsMadePrivateAndHoldsThePackage)
{
    // Neither data nor data/orvane exists yet, so the parents have to be created too.
    const std::string home = root / "data/orvane/Hello";
    std::string error;
    ASSERT_TRUE(PrepareGameHome(Located(root / "hello.eov"), home, error)) << error;

    struct stat status
    {
    };
    ASSERT_EQ(stat(home.c_str(), &status), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: all for the owner,
    // none for others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // A packaged game is linked into its home, not copied.
    EXPECT_EQ(fs::read_symlink(home + "/gam.eov"), fs::canonical(root / "hello.eov"));

    // The game became a folder: the package is brought up to date, saves stay, and the package the
    // link led to is left as it was.
    WriteFile(home + "/save.xml", "kept");
    const std::string package = ReadFile(root / "hello.eov");
    ASSERT_TRUE(PrepareGameHome(Located(root / "hello"), home, error)) << error;
    // The link has given way to a regular file. Writing through it would have changed hello.eov
    // instead.
    EXPECT_FALSE(fs::is_symlink(home + "/gam.eov"));
    // Packing the unchanged folder again gives the same bytes as the fixture's package.
    EXPECT_EQ(ReadFile(home + "/gam.eov"), package);
    EXPECT_EQ(ReadFile(root / "hello.eov"), package);
    EXPECT_EQ(ReadFile(home + "/save.xml"), "kept");
}

TEST_F(GameFiles, HomeThatCannotBeMadeIsReported)
{
    // A regular file in the place of a parent folder makes creating anything below it fail.
    WriteFile(root / "data", "a file where the data folder should be");
    std::string error;
    EXPECT_FALSE(PrepareGameHome(Located(root / "hello.eov"), root / "data/orvane/Hello", error));
    // The slash binds tighter than the plus, so the path is joined first and then added to the
    // message.
    EXPECT_NE(error.find("cannot create " + root / "data/orvane"), std::string::npos) << error;
}
} // namespace
