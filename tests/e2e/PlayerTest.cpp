#include "diagnostics/Latin1.h"
#include "e2e/PlayerRun.h"
#include "player/GameDescriptionCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

namespace
{
const std::string banner = "Orvane - 1.0.3143.15783 Beta\nBuild du 03/11/2009\nSysteme cible : Linux\n\n";
const std::string noSrc = "\nN'a pas pu charger src. Fermeture.\n";

const std::string quitAtStart =
    "<Events>" + StandardEvent(InstructionXml("Condition", "DepartScene", {}), InstructionXml("Action", "Quit", {})) +
    "</Events>";
const std::string quitAfterOneSecond =
    "<Events>" +
    StandardEvent(InstructionXml("Condition", "DepartScene", {}), InstructionXml("Action", "ResetTimer", {"clock"})) +
    StandardEvent(InstructionXml("Condition", "Timer", {"1", "clock"}), InstructionXml("Action", "Quit", {})) +
    "</Events>";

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

TEST_F(PlayerRun, GameThatQuitsAtOnceEndsWithCodeZero)
{
    WriteFile(game("gam.eov"), PackageOf(HelloWithEvents(quitAtStart)));
    const ProcessResult run = Play();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.find("Chargement : "), banner.size()) << run.out;
    EXPECT_NE(run.out.find("Chargement de la scène terminé"_latin1), std::string::npos);
    EXPECT_EQ(run.out.find("Erreur"), std::string::npos) << run.out;
}

TEST_F(PlayerRun, LooseFilesBesideThePlayerAreRead)
{
    std::string error;
    std::ostringstream encoded;
    ASSERT_TRUE(EncodeDescriptionFile(WriteGameFolder(HelloWithEvents(quitAtStart)) + "/game.xml", encoded, error));
    WriteFile(game("src"), encoded.str());
    WriteFile(game("loadingscreen"), ReadFile(hello + "/loadingscreen.xml"));
    WriteFile(game("ball.png"), ReadFile(hello + "/ball.png"));

    const ProcessResult run = Play();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind(banner + "fichier externefichier externe", 0), 0u) << run.out;
}

TEST_F(PlayerRun, GameWindowHasTheGameSizeAndTheFirstSceneTitle)
{
    WriteFile(game("gam.eov"), PackageOf(HelloWithEvents(quitAfterOneSecond)));
    BackgroundProcess player({game("orvane-player")}, root / "elsewhere");

    std::string windows;
    for (int attempt = 0; attempt < 100 && windows.find("\"Hello Orvane\"") == std::string::npos; ++attempt)
    {
        usleep(50000);
        windows = CommandOutput("xwininfo -root -tree");
    }
    const std::size_t line = windows.find("\"Hello Orvane\"");
    ASSERT_NE(line, std::string::npos) << windows;
    const std::string window = windows.substr(line, windows.find('\n', line) - line);
    EXPECT_NE(window.find("640x480"), std::string::npos) << window;
    EXPECT_EQ(player.Wait().exitCode, 0);
}
TEST_F(PlayerRun, DamagedPackagesEndWithAMessage)
{
    const std::string package = PackageOf(HelloWithEvents(quitAtStart));
    const std::size_t srcOffset = 12 + 4 * 1032; // src is the first entry, its bytes follow the table
    const std::string noEntries = banner + "fichier externeErreur lors de la lecture externe du fichier src\n" +
                                  "fichier externeErreur lors de la lecture externe du fichier loadingscreen\n" + noSrc;
    struct Case
    {
        const char* what;
        std::function<std::string()> bytes;
        std::string out;
        int exitCode = 1;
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
         banner, 0}, // the complete entries stay usable: the game plays and quits
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFile(game("gam.eov"), c.bytes());
        const ProcessResult run = Play();
        EXPECT_EQ(run.exitCode, c.exitCode);
        // A game that plays goes on to log its loading; a failed start writes exactly the messages.
        EXPECT_EQ(c.exitCode == 0 ? run.out.substr(0, c.out.size()) : run.out, c.out);
    }
}
} // namespace
