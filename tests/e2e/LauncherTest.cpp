#include "diagnostics/Latin1.h"
#include "e2e/HelloGame.h"
#include "e2e/Process.h"
#include "launcher/GameHome.h"
#include "package/DatFile.h"
#include "package/GameDescriptionCodec.h"
#include "package/GamePackage.h"
#include "package/Packager.h"
#include "player/TestFiles.h"
#include "runtime/SoundFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// Stores the number in the file's group, then ends the game at once.
std::string StoreAndQuit(const std::string& group, const std::string& number)
{
    return "<Events>" +
           StandardEvent(InstructionXml("Condition", "DepartScene", {}),
                         InstructionXml("Action", "EcrireFichierExp", {"sauvegarde.xml", group, number}) +
                             InstructionXml("Action", "Quit", {})) +
           "</Events>";
}

// Saves a score.
const std::string saveAndQuit = StoreAndQuit("Hello/Best", "42");

// Works on its own copy of the description. That text must hold the name element exactly as
// spelled below: if it is not found, replace throws.
std::string Named(std::string description, const std::string& name)
{
    const std::string helloName = "<Nom value=\"Hello\" />";
    return description.replace(description.find(helloName), helloName.size(), "<Nom value=\"" + name + "\" />");
}

// A space follows each name, so a folder with one package gives "hello.eov " with the space at the
// end. The order is the directory's own.
std::string FilesIn(const std::string& folder)
{
    std::string names;
    for (const auto& file : fs::directory_iterator(folder))
        names += file.path().filename().string() + " ";
    return names;
}

// The launcher started from root/elsewhere, with the user's data folder in root/data.
class LauncherRun : public testing::Test
{
protected:
    // Only the working folder is made. The data folder is left for the launcher to create, so that
    // a test can tell from its absence that a refused launch made nothing.
    LauncherRun() { fs::create_directories(root / "elsewhere"); }

    ProcessResult Launch(std::vector<std::string> arguments, const std::string& launcher = ORVANE_LAUNCHER_BIN,
                         const std::string& locale = "C") const
    {
        arguments.insert(arguments.begin(), launcher);
        // LC_ALL outranks the other locale variables, so the caller's choice holds whatever the
        // machine is set to. Game paths given as "../source" are relative to root/elsewhere.
        return RunProcess(arguments, root / "elsewhere", {"XDG_DATA_HOME=" + root / "data", "LC_ALL=" + locale});
    }

    // The home --where names for the game.
    std::string Home(const std::string& game) const
    {
        const ProcessResult where = Launch({"--where", game});
        // Not an ASSERT, which cannot be used in a function that returns a value: after a failure
        // the caller still gets the first line of whatever was printed.
        EXPECT_EQ(where.exitCode, 0) << where.err;
        return where.out.substr(0, where.out.find('\n'));
    }

    TempDirectory root;
};

TEST_F(LauncherRun, ReadOnlyPackagePlaysAndSavesInItsHome)
{
    WriteHelloFolder(root / "source", HelloWithEvents(saveAndQuit));
    fs::create_directory(root / "games");
    std::string error;
    ASSERT_TRUE(PackGame(root / "source", root / "games/hello.eov", error)) << error;
    fs::permissions(root / "games", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const std::string home = Home("../games/hello.eov");
    EXPECT_EQ(home, root / "data/orvane/Hello");
    const ProcessResult run = Launch({"../games/hello.eov"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(home + "/last-run.log").rfind("Orvane - ", 0), 0u);
    EXPECT_NE(ReadFile(home + "/sauvegarde.xml").find("<Best value=\"42.000000\" />"), std::string::npos);
    EXPECT_EQ(FilesIn(root / "games"), "hello.eov ");

    fs::permissions(root / "games", fs::perms::owner_write, fs::perm_options::add);
}

// Saves named like the home's own files reach neither the user's package, through the home's link
// to it, nor the run's log: both are refused and reported, and both files stay as they were.
TEST_F(LauncherRun, SavesNeverReplaceThePackageOrTheLog)
{
    const std::string saves =
        "<Events>" +
        StandardEvent(InstructionXml("Condition", "DepartScene", {}),
                      InstructionXml("Action", "EcrireFichierExp", {"gam.eov", "a/b", "1"}) +
                          InstructionXml("Action", "EcrireFichierExp", {"last-run.log", "a/b", "1"}) +
                          InstructionXml("Action", "Quit", {})) +
        "</Events>";
    WriteHelloFolder(root / "source", HelloWithEvents(saves));
    std::string error;
    ASSERT_TRUE(PackGame(root / "source", root / "hello.eov", error)) << error;
    const std::string package = ReadFile(root / "hello.eov");

    const ProcessResult run = Launch({"../hello.eov"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(root / "hello.eov"), package);
    const std::string log = ReadFile(Home("../hello.eov") + "/last-run.log");
    EXPECT_EQ(log.find("<a>"), std::string::npos) << log;
    for (const char* file : {"gam.eov", "last-run.log"})
        EXPECT_NE(
            log.find(std::string("Impossible d'enregistrer dans le fichier ") + file + " : c'est un fichier du jeu"),
            std::string::npos)
            << log;
}

TEST_F(LauncherRun, GameFolderIsPackedIntoItsHomeAndLeftAsItWas)
{
    WriteHelloFolder(root / "source", HelloWithEvents(saveAndQuit));
    // Listed before the launch, so that a package or save written into the source folder would
    // show as a difference.
    const std::string before = FilesIn(root / "source");

    const ProcessResult run = Launch({"../source"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string home = Home("../source");
    EXPECT_TRUE(fs::is_regular_file(home + "/gam.eov"));
    EXPECT_TRUE(fs::exists(home + "/sauvegarde.xml"));
    EXPECT_EQ(FilesIn(root / "source"), before);
}

// The game's name is its identity: its folder, its package and a moved copy share one home, and
// the home the folder had when homes were keyed by its path becomes it.
// A name that a folder cannot keep as it is gets a hash of its own; the home an older launcher made
// under the cut name alone becomes its home, saves and all.
TEST_F(LauncherRun, AHomeMadeUnderTheCutNameIsFoundAgain)
{
    WriteHelloFolder(root / "source", Named(HelloWithEvents(saveAndQuit), "AC/DC"));
    fs::create_directories(root / "data/orvane/AC_DC");
    WriteFile(root / "data/orvane/AC_DC/sauvegarde.xml", "kept");
    const std::string home = Home("../source");
    EXPECT_EQ(home, root / "data/orvane/AC_DC-d78d8fef");
    EXPECT_EQ(ReadFile(home + "/sauvegarde.xml"), "kept");
    EXPECT_FALSE(fs::exists(root / "data/orvane/AC_DC"));
}

// The game's name is its identity: its folder, its package and a moved copy share one home, and
// the home the folder had when homes were keyed by its path becomes it.
TEST_F(LauncherRun, GameFolderItsPackageAndAMovedCopyShareOneHome)
{
    WriteHelloFolder(root / "source", HelloWithEvents(saveAndQuit));
    std::string error;
    ASSERT_TRUE(PackGame(root / "source", root / "hello.eov", error)) << error;
    fs::copy(root / "source", root / "moved");
    GameLocation folder, package;
    ASSERT_TRUE(LocateGame(root / "source", folder, error) && LocateGame(root / "hello.eov", package, error));
    const std::string data = root / "data/orvane/";
    const std::string olderOfFolder = data + PathKeyedHomeName("Hello", folder);
    const std::string olderOfPackage = data + PathKeyedHomeName("Hello", package);
    // Each older home holds a file whose text is that home's own path. Wherever the file turns up
    // later, its content tells which home it came from.
    for (const std::string& older : {olderOfFolder, olderOfPackage})
    {
        fs::create_directories(older);
        WriteFile(older + "/progress.xml", older);
    }

    // The folder is launched first, so its older home is the one that becomes data/orvane/Hello:
    // its progress is found there beside the new save, and the old path is gone.
    const ProcessResult first = Launch({"../source"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    const std::string home = data + "Hello";
    EXPECT_EQ(ReadFile(home + "/progress.xml"), olderOfFolder);
    EXPECT_TRUE(fs::exists(home + "/sauvegarde.xml"));
    EXPECT_FALSE(fs::exists(olderOfFolder));

    // The package's older home stays as it was, and is said to once.
    const std::string notice = olderOfPackage + " is left as it was";
    // By now the shared home exists, so the package's older home cannot become it as well. The
    // launcher names it on this run and keeps quiet on the next.
    const ProcessResult packageRun = Launch({"../hello.eov"});
    EXPECT_EQ(packageRun.exitCode, 0);
    EXPECT_NE(packageRun.err.find(notice), std::string::npos) << packageRun.err;
    EXPECT_EQ(Launch({"../hello.eov"}).err.find(notice), std::string::npos);
    // The description file inside a folder also stands for the game, and gives the same home as
    // the folder.
    for (const std::string game : {"../hello.eov", "../moved", "../moved/game.xml"})
        EXPECT_EQ(Home(game), home) << game;
    EXPECT_EQ(ReadFile(olderOfPackage + "/progress.xml"), olderOfPackage);
}

// The log is written in Latin-1: the terminal shows it in its encoding, last-run.log as written.
// The terminal shows the warnings and errors, the whole log with --verbose; last-run.log holds it
// all, the banner and the loading progress included.
TEST_F(LauncherRun, LogShowsInTheTerminalsEncodingAndStaysInTheHome)
{
    // No group to store in: the game reports it.
    WriteHelloFolder(root / "source", HelloWithEvents(StoreAndQuit("", "1")));
    const std::string reported = "Erreur report\xE9"
                                 "e : Aucun groupe dans lequel enregistrer la valeur.\n";
    for (const bool verbose : {false, true})
        for (const std::string locale : {"C.UTF-8", "C"})
        {
            std::vector<std::string> arguments{"../source"};
            if (verbose)
                arguments.push_back("--verbose");
            const ProcessResult run = Launch(arguments, ORVANE_LAUNCHER_BIN, locale);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            const std::string log = ReadFile(Home("../source") + "/last-run.log");
            EXPECT_EQ(log.rfind("Orvane - ", 0), 0u) << log;
            const std::size_t reportedAt = log.find(reported);
            ASSERT_NE(reportedAt, std::string::npos) << log;
            EXPECT_NE(log.find("Chargement : Chargement termin\xE9.\n"), std::string::npos) << log;
            // Quiet, the terminal starts at the error and ends with the log.
            const std::string shown = verbose ? log : log.substr(reportedAt);
            EXPECT_EQ(run.out, locale == "C" ? shown : Latin1ToUtf8(shown)) << locale << " verbose " << verbose;
        }
}

// A game's text holding terminal sequences reaches the terminal escaped, and the log as it is.
TEST_F(LauncherRun, ControlCharactersOfTheLogReachTheTerminalEscaped)
{
    std::string description = HelloWithEvents(StoreAndQuit("Hello/Best", "1"));
    description.replace(description.find("fichier=\"ball.png\""), 18, "fichier=\"\x1B]0;t\x07.png\"");
    WriteHelloFolder(root / "source", description);
    for (const std::string locale : {"C.UTF-8", "C"})
    {
        const ProcessResult run = Launch({"../source"}, ORVANE_LAUNCHER_BIN, locale);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("\\x1B]0;t\\x07.png\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find('\x1B'), std::string::npos) << locale;
        EXPECT_NE(ReadFile(Home("../source") + "/last-run.log").find("\x1B]0;t\x07.png\n"), std::string::npos);
    }
}

// Two runs of one game at once: the first keeps last-run.log whole, the second says so.
TEST_F(LauncherRun, ASecondRunAtOnceLeavesTheFirstRunsLogWhole)
{
    const std::string quitAfterASecond =
        "<Events>" +
        StandardEvent(InstructionXml("Condition", "DepartScene", {}), InstructionXml("Action", "ResetTimer", {"t"})) +
        StandardEvent(InstructionXml("Condition", "Timer", {"1", "t"}), InstructionXml("Action", "Quit", {})) +
        "</Events>";
    WriteHelloFolder(root / "source", HelloWithEvents(quitAfterASecond));
    const std::string log = Home("../source") + "/last-run.log";
    BackgroundProcess first({ORVANE_LAUNCHER_BIN, "../source"}, root / "elsewhere", "/dev/null",
                            {"XDG_DATA_HOME=" + root / "data"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadFile(log).find("Chargement") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        usleep(5000);
    const ProcessResult second = Launch({"../source"});
    ASSERT_TRUE(first.EndsWithin(20));
    EXPECT_EQ(first.Wait().exitCode, 0);
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.err.find("another run of this game is writing " + log), std::string::npos) << second.err;
    const std::string written = ReadFile(log);
    EXPECT_EQ(written.find("Orvane - "), 0u) << written;
    EXPECT_EQ(written.find("Orvane - ", 1), std::string::npos) << written;
}

// A package with a sound beside it, as the player plays it from that folder: the launcher, playing
// from the game's home, and orvane-run, from a folder of its own, find the sound there too.
TEST_F(LauncherRun, LooseMediaBesideThePackageAreFoundAsThePlayerFindsThem)
{
    const std::string playsAndQuits = "<Events>" +
                                      StandardEvent(InstructionXml("Condition", "DepartScene", {}),
                                                    InstructionXml("Action", "PlaySound", {"bounce.wav", "", "100"}) +
                                                        InstructionXml("Action", "Quit", {})) +
                                      "</Events>";
    fs::create_directories(root / "game");
    ASSERT_TRUE(DatFile::Write({{srcEntryName, "", EncodeGameDescription(HelloWithEvents(playsAndQuits))},
                                {loadingScreenEntryName, "", ReadFile(hello + "/loadingscreen.xml")},
                                {"ball.png", "", ReadFile(hello + "/ball.png")},
                                {"vide.png", "", ReadFile(hello + "/vide.png")}},
                               root / "game/gam.eov"));
    WriteFile(root / "game/bounce.wav", ToneWav(0.1));
    // The whole log, loading progress included, in the launcher's terminal as in orvane-run's.
    const ProcessResult launched = Launch({"--verbose", "../game"});
    const ProcessResult run = RunProcess({ORVANE_RUN_BIN, root / "game", "--verbose"}, root / "elsewhere");
    for (const ProcessResult* result : {&launched, &run})
    {
        EXPECT_EQ(result->exitCode, 0) << result->err;
        EXPECT_NE(result->out.find("Chargement"), std::string::npos) << result->out;
        EXPECT_EQ(result->out.find("bounce.wav"), std::string::npos) << result->out;
    }
}

// The game plays in the launcher's own process: no player needs to lie beside it.
TEST_F(LauncherRun, PlaysInItsOwnProcessAlone)
{
    WriteHelloFolder(root / "source", HelloWithEvents(saveAndQuit));
    fs::create_directory(root / "bin");
    fs::copy_file(ORVANE_LAUNCHER_BIN, root / "bin/orvane");

    const ProcessResult run = Launch({"../source"}, root / "bin/orvane");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(Home("../source") + "/last-run.log").rfind("Orvane - ", 0), 0u);
    EXPECT_TRUE(fs::exists(Home("../source") + "/sauvegarde.xml"));
}

TEST_F(LauncherRun, NameLeadingOutOfTheDataFolderIsRefusedBeforeAnythingIsMade)
{
    // Taken from data/orvane, the name "../../escape" climbs two folders and ends at root/escape,
    // which is why that path is checked at the end along with the data folder.
    WriteHelloFolder(root / "source", Named(HelloWithEvents(saveAndQuit), "../../escape"));
    // Asking for the home must be refused just as playing is, with the same message and nothing on
    // the output.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"../source"}, {"--where", "../source"}})
    {
        const ProcessResult run = Launch(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "orvane: the game's name \"../../escape\" would lead out of the data folder\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(fs::exists(root / "data"));
    EXPECT_FALSE(fs::exists(root / "escape"));
}

TEST_F(LauncherRun, GameStartsAtTheSceneNamedAndAnUnknownNameIsRefusedBeforeAnyWindow)
{
    WriteHelloFolder(root / "source", WithScene(HelloWithEvents(StoreAndQuit("Hello/Start", "1")), "Deuxi\xe8me",
                                                StoreAndQuit("Hello/Start", "2")));
    const ProcessResult run = Launch({"--scene", "Deuxième", "../source"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadFile(Home("../source") + "/sauvegarde.xml").find("value=\"2.000000\""), std::string::npos);

    fs::remove_all(root / "data");
    const ProcessResult unknown = RunProcess({ORVANE_LAUNCHER_BIN, "../source", "--scene", "Troisième"},
                                             root / "elsewhere", {"XDG_DATA_HOME=" + root / "data", "DISPLAY="});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, "orvane: ../source has no scene \"Troisième\"; its scenes: \"Hello\", \"Deuxième\"\n");
    EXPECT_EQ(unknown.out, "");
    EXPECT_FALSE(fs::exists(root / "data"));
}

TEST_F(LauncherRun, UsageSaysWhereTheDemoIs)
{
    const ProcessResult bare = Launch({});
    EXPECT_EQ(bare.exitCode, 2);
    const std::string demoLine = "\n  orvane ";
    const std::size_t demo = bare.err.rfind(demoLine);
    ASSERT_NE(demo, std::string::npos) << bare.err;
    // The last line of the usage that begins with the program's name holds the demo's path. The
    // path runs from behind that prefix to the end of the text, less one character for the closing
    // newline.
    const std::string demoPath = bare.err.substr(demo + demoLine.size(), bare.err.size() - demo - demoLine.size() - 1);
    EXPECT_TRUE(fs::exists(demoPath + "/game.xml")) << demoPath;

    // The same text serves both cases: asked for, it goes to the output with exit code 0; given
    // for want of arguments, it goes to the errors with exit code 2.
    const ProcessResult help = Launch({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, bare.err);
}

TEST_F(LauncherRun, UnknownOptionIsNamedBeforeAnythingIsMade)
{
    // The game is a good one and comes before the option, so the refusal can only be due to the
    // option, and must come before the game is packed into a home.
    WriteHelloFolder(root / "source", HelloWithEvents(saveAndQuit));
    const ProcessResult run = Launch({"../source", "--foo"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "orvane: unknown option --foo\nTry 'orvane --help' for the options.\n");
    EXPECT_FALSE(fs::exists(root / "data"));
}
} // namespace
