#include "diagnostics/Latin1.h"
#include "e2e/Process.h"
#include "player/GameDescriptionCodec.h"
#include "player/Packager.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace
{
const std::string banner = "Orvane - 1.0.3143.15783 Beta\nBuild du 03/11/2009\nSysteme cible : Linux\n\n";
const std::string hello = std::string(ORVANE_SOURCE_DIR) + "/examples/hello";
const std::string noSrc = "\nN'a pas pu charger src. Fermeture.\n";

// A player placed in root/game, as a symbolic link: it finds its directory from the path it was
// started by, not from where its binary really is.
class PlayerRun : public testing::Test
{
protected:
    PlayerRun()
    {
        std::filesystem::create_directories(root / "game");
        std::filesystem::create_directories(root / "elsewhere");
        std::filesystem::create_symlink(ORVANE_PLAYER_BIN, game("orvane-player"));
    }

    std::string game(const std::string& name) const { return root / ("game/" + name); }

    ProcessResult Play() const { return RunProcess({game("orvane-player")}, root / "elsewhere"); }

    static std::string HelloPackage()
    {
        TempDirectory folder;
        std::string error;
        EXPECT_TRUE(PackGame(hello, folder / "gam.eov", error)) << error;
        return ReadFile(folder / "gam.eov");
    }

    TempDirectory root;
};

TEST_F(PlayerRun, EmptyFolderClosesForLackOfSrc)
{
    // The folder it is started from holds a game: it must not be the one read.
    WriteFile(root / "elsewhere/gam.eov", HelloPackage());
    const std::string expected = banner + "fichier externeErreur lors de la lecture externe du fichier src\n" +
                                 "fichier externeErreur lors de la lecture externe du fichier loadingscreen\n" + noSrc;

    const ProcessResult byAbsolutePath = Play();
    EXPECT_EQ(byAbsolutePath.exitCode, 1);
    EXPECT_EQ(byAbsolutePath.out, expected);

    const ProcessResult byRelativePath = RunProcess({"../game/orvane-player"}, root / "elsewhere");
    EXPECT_EQ(byRelativePath.exitCode, 1);
    EXPECT_EQ(byRelativePath.out, expected);
}

TEST_F(PlayerRun, HelloPackageDecodes)
{
    WriteFile(game("gam.eov"), HelloPackage());
    const ProcessResult run = Play();
    // No scene can be played until the description is read: code 1, and nothing but the banner.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, banner);
}

TEST_F(PlayerRun, LooseFilesBesideThePlayerAreRead)
{
    std::string error;
    std::ostringstream encoded;
    ASSERT_TRUE(EncodeDescriptionFile(hello + "/game.xml", encoded, error));
    WriteFile(game("src"), encoded.str());
    WriteFile(game("loadingscreen"), ReadFile(hello + "/loadingscreen.xml"));

    const ProcessResult run = Play();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, banner + "fichier externefichier externe");
}

TEST_F(PlayerRun, DamagedPackagesEndWithAMessage)
{
    const std::string package = HelloPackage();
    const std::size_t srcOffset = 12 + 4 * 1032; // src is the first entry, its bytes follow the table
    const std::string noEntries = banner + "fichier externeErreur lors de la lecture externe du fichier src\n" +
                                  "fichier externeErreur lors de la lecture externe du fichier loadingscreen\n" + noSrc;
    struct Case
    {
        const char* what;
        std::function<std::string()> bytes;
        std::string out;
    };
    const Case cases[] = {
        {"not a package", [] { return std::string(5000, '\xA5'); }, noEntries},
        {"cut inside the table", [&] { return package.substr(0, 12 + 1032 + 100); }, noEntries},
        {"cut inside src", [&] { return package.substr(0, srcOffset + 50); }, noEntries},
        {"src altered",
         [&]
         {
             std::string bytes = package;
             for (std::size_t i = srcOffset + 100; i < srcOffset + 110; ++i)
                 bytes[i] = bytes[i] == 'A' ? 'B' : 'A';
             return bytes;
         },
         banner + "\nN'a pas pu décoder src (données compressées corrompues ou tronquées). Fermeture.\n"_latin1},
        {"absurd count",
         [&]
         {
             std::string bytes = package;
             bytes.replace(8, 4, "\xFF\xFF\xFF\xFF");
             return bytes;
         },
         banner},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFile(game("gam.eov"), c.bytes());
        const ProcessResult run = Play();
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, c.out);
    }
}
} // namespace
