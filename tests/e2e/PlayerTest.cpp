/*
 * Plays small games with the real player binary and checks how it ends, what it logs, what its
 * window shows and how much memory it takes. A test puts a package or loose files beside the
 * player's link in root/game and starts it from root/elsewhere. It then either waits for the end
 * or keeps the player in the background while it looks at the window, the log or the process. Most
 * of these games carry an event that quits, so that the player ends by itself. The last tests give
 * it damaged packages and descriptions made to grow out of all proportion.
 */
#include "diagnostics/Latin1.h"
#include "e2e/PlayerRun.h"
#include "e2e/Sanitizers.h"
#include "e2e/ScreenWindows.h"
#include "pack/PackageContents.h"
#include "package/GameDescriptionCodec.h"
#include "player/GameWindow.h"
#include "runtime/SoundFiles.h"
#include "runtime/WindowRequests.h"
#include "runtime/ZeroPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace
{
// The player's output starts with this text in the runs below, even when it then fails. Tests
// compare it byte for byte and use its length as the place where the next message starts.
const std::string banner = "Orvane - 1.0.3143.15783 Beta\nBuild du 03/11/2009\nSysteme cible : Linux\n\n";
const std::string noSrc = "\nN'a pas pu charger src. Fermeture.\n";

// Play waits for the player to end, so a game it runs needs an event like this one.
const std::string quitAtStart =
    "<Events>" + StandardEvent(InstructionXml("Condition", "DepartScene", {}), InstructionXml("Action", "Quit", {})) +
    "</Events>";
// The clock is reset at the start of the scene and the game quits once it reaches one second. That
// leaves the window up long enough for WaitForWindow, which looks about every 50 ms.
const std::string quitAfterOneSecond =
    "<Events>" +
    StandardEvent(InstructionXml("Condition", "DepartScene", {}), InstructionXml("Action", "ResetTimer", {"clock"})) +
    StandardEvent(InstructionXml("Condition", "Timer", {"1", "clock"}), InstructionXml("Action", "Quit", {})) +
    "</Events>";

// The line `xwininfo -root -tree` gives for the first window whose name holds `name`, waiting up to
// five seconds for it; empty when none appears.
std::string WaitForWindow(const std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::string windows = CommandOutput("xwininfo -root -tree");
        const std::size_t found = windows.find(name);
        if (found != std::string::npos)
        {
            // The line runs from the newline before the name to the one after it. On the first
            // line rfind gives npos, and adding 1 wraps it to 0, the start of the text. Without a
            // newline at the end, the length is far too large and substr stops at the end of the
            // text.
            const std::size_t start = windows.rfind('\n', found) + 1;
            return windows.substr(start, windows.find('\n', found) - start);
        }
        usleep(50000);
    }
    return "";
}

// What xprop reads of a property of the window that line names.
std::string WindowProperty(const std::string& windowLine, const std::string& property)
{
    // The line starts with spaces and then the window's id; reading with >> skips the spaces and
    // stops after the id.
    std::istringstream fields(windowLine);
    std::string id;
    fields >> id;
    return CommandOutput("xprop -id " + id + " " + property);
}

TEST_F(PlayerRun, EmptyFolderClosesForLackOfSrc)
{
    // The folder it is started from holds a game: it must not be the one read.
    WriteFile(root / "elsewhere/gam.eov", HelloPackage());
    // A missing src and a missing loadingscreen are each logged, and the player closes after
    // trying both.
    const std::string expected = banner + "fichier externe\nErreur lors de la lecture externe du fichier src\n" +
                                 "fichier externe\nErreur lors de la lecture externe du fichier loadingscreen\n" +
                                 noSrc;

    const ProcessResult byAbsolutePath = Play();
    EXPECT_EQ(byAbsolutePath.exitCode, 1);
    EXPECT_EQ(byAbsolutePath.out, expected);

    // Started by a relative path, the player still has to find its own folder, game, and not
    // elsewhere, where it runs.
    const ProcessResult byRelativePath = RunProcess({"../game/orvane-player"}, root / "elsewhere");
    EXPECT_EQ(byRelativePath.exitCode, 1);
    EXPECT_EQ(byRelativePath.out, expected);
}

// Without a display the graphics library would abort at its first texture: the player and the
// launcher say so and end with code 1, leaving no core behind.
TEST_F(PlayerRun, NoDisplayEndsWithAMessageAndCodeOne)
{
    WriteFile(game("gam.eov"), PackageOf(HelloWithEvents(quitAtStart)));
    // An empty DISPLAY and one whose server does not answer are two ways to have no display; both
    // programs have to handle both. The player finds gam.eov beside itself, while the launcher is
    // given its path.
    for (const std::string display : {"", ":9999"})
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{game("orvane-player")}, {ORVANE_LAUNCHER_BIN, game("gam.eov")}})
        {
            SCOPED_TRACE(command.front() + " DISPLAY=" + display);
            const ProcessResult run =
                RunProcess(command, root / "elsewhere", {"DISPLAY=" + display, "XDG_DATA_HOME=" + root / "data"});
            EXPECT_EQ(run.exitCode, 1) << run.err;
            // The word after Aucun is left open: only the parts common to all four runs are
            // compared.
            EXPECT_NE(run.out.find("Erreur X : Aucun "), std::string::npos) << run.out;
            EXPECT_NE(run.out.find(" : le jeu ne peut pas s'afficher."), std::string::npos) << run.out;
        }
}

TEST_F(PlayerRun, GameThatQuitsAtOnceEndsWithCodeZero)
{
    WriteFile(game("gam.eov"), PackageOf(HelloWithEvents(quitAtStart)));
    const ProcessResult run = Play();
    EXPECT_EQ(run.exitCode, 0);
    // Loading is logged right after the banner: with a package there is no line about external
    // files in between.
    EXPECT_EQ(run.out.find("Chargement : "), banner.size()) << run.out;
    EXPECT_NE(run.out.find("Chargement de la scène terminé"_latin1), std::string::npos);
    EXPECT_EQ(run.out.find("Erreur"), std::string::npos) << run.out;
}

TEST_F(PlayerRun, LooseFilesBesideThePlayerAreRead)
{
    std::string error;
    std::ostringstream encoded;
    // The player reads src in its encoded form, so game.xml is encoded first; loadingscreen is
    // copied as it is.
    ASSERT_TRUE(EncodeDescriptionFile(WriteGameFolder(HelloWithEvents(quitAtStart)) + "/game.xml", encoded, error));
    WriteFile(game("src"), encoded.str());
    WriteFile(game("loadingscreen"), ReadFile(hello + "/loadingscreen.xml"));
    WriteFile(game("ball.png"), ReadFile(hello + "/ball.png"));

    const ProcessResult run = Play();
    EXPECT_EQ(run.exitCode, 0);
    // The line appears twice, for src and loadingscreen, without the error that follows it when
    // the file is missing.
    EXPECT_EQ(run.out.rfind(banner + "fichier externe\nfichier externe\n", 0), 0u) << run.out;
}

TEST_F(PlayerRun, GameWindowHasTheGameSizeAndTheFirstSceneTitle)
{
    WriteFile(game("gam.eov"), PackageOf(HelloWithEvents(quitAfterOneSecond)));
    // The player runs in the background because its window has to be looked at before the game
    // quits.
    BackgroundProcess player({game("orvane-player")}, root / "elsewhere");

    // The quotes are part of what is looked for: they make the whole title match, not just a part
    // of a longer one. The size is on the same line.
    const std::string window = WaitForWindow("\"Hello Orvane\"");
    ASSERT_NE(window, "");
    EXPECT_NE(window.find("640x480"), std::string::npos) << window;
    EXPECT_EQ(player.Wait().exitCode, 0);
}

TEST_F(PlayerRun, TitleShowsTheGameLatin1TextInUnicode)
{
    WriteFile(game("gam.eov"), PackageOf(HelloWithEvents(quitAfterOneSecond, "Collecteur de pièces"_latin1)));
    BackgroundProcess player({game("orvane-player")}, root / "elsewhere");

    const std::string window = WaitForWindow("Collecteur de pi");
    ASSERT_NE(window, "");
    // In Latin-1 the è is the single byte E8, which is not valid UTF-8 by itself: the property
    // shows the right text only if the title was converted.
    EXPECT_EQ(WindowProperty(window, "_NET_WM_NAME"), "_NET_WM_NAME(UTF8_STRING) = \"Collecteur de pièces\"\n");
    EXPECT_EQ(player.Wait().exitCode, 0);
}

// Each "è" takes two bytes in the title the window manager is sent: 18 MB, more than the X server
// accepts in one request.
TEST_F(PlayerRun, HugeTitleIsCutAndThePlayerPlaysOn)
{
    // E8 is è in Latin-1, so the game's own title has one byte for each character.
    const std::string huge(9'000'000, '\xE8');
    WriteFile(game("gam.eov"), PackageOf(HelloWithEvents(quitAfterOneSecond, "T" + huge)));
    BackgroundProcess player({game("orvane-player")}, root / "elsewhere");

    // Refused, the title used to end the player before its window could be seen.
    const std::string window = WaitForWindow("\"Tèèè");
    EXPECT_NE(window, "");
    std::string shown = "T";
    // The count starts at 1 because the T is already there. The limit counts characters, not
    // bytes: the expected title has maxWindowTitleLength of them, and each è takes two bytes here.
    for (std::size_t i = 1; i < maxWindowTitleLength; ++i)
        shown += "è";
    EXPECT_EQ(WindowProperty(window, "_NET_WM_NAME"), "_NET_WM_NAME(UTF8_STRING) = \"" + shown + "\"\n");
    EXPECT_EQ(player.Wait().exitCode, 0);
}
// Closed with its close box, or destroyed by another client (which sends the game no close event),
// a game playing a sound and a music ends at once.
TEST_F(PlayerRun, ClosedWindowEndsTheGameAtOnce)
{
    const std::string title = "Orvane closing test";
    // The action that writes state.xml comes after the two that start the sound and the music, so
    // the file tells the test that the game has got past them. There is no quit event: only the
    // closing can end this game.
    const std::string events =
        "<Events>" +
        StandardEvent(InstructionXml("Condition", "DepartScene", {}),
                      InstructionXml("Action", "PlaySound", {"tone.wav", "oui"}) +
                          InstructionXml("Action", "PlayMusic", {"tone.wav", "oui"}) +
                          InstructionXml("Action", "EcrireFichierExp", {"state.xml", "Run/Playing", "1"})) +
        "</Events>";
    WriteFile(game("gam.eov"), PackageOf(HelloWithEvents(events, title), {{"tone.wav", ToneWav(1)}}));
    // The first way asks the game to close, through its window's number; the second takes the
    // window away without asking.
    const std::pair<const char*, std::function<void(const std::string&)>> closings[] = {
        {"close box", [](const std::string& window) { AskWindowToClose(std::stoul(window)); }},
        {"destroyed", [](const std::string& window) { Xdotool("windowclose " + window); }},
    };
    for (const auto& [name, close] : closings)
    {
        // A state.xml left by the first closing would end the wait below before the second game
        // has started its sounds.
        std::filesystem::remove(game("state.xml"));
        BackgroundProcess player({game("orvane-player")}, root / "elsewhere");
        const std::string window = ShownWindow(title);
        ASSERT_NE(window, "") << name;
        // Waits up to 400 times 50 ms, 20 seconds, for the sounds to have been started: a window
        // closed earlier would not test a game that is playing.
        for (int attempt = 0; attempt < 400 && !std::filesystem::exists(game("state.xml")); ++attempt)
            usleep(50000);
        close(window);
        // At once for a user; the sanitized build's slower teardown gets more.
        EXPECT_TRUE(player.EndsWithin(addressSanitized ? 3 : 1)) << name;
    }
}

// The count of write system calls the running process has made.
long WriteCalls(pid_t process)
{
    // Linux gives this file as names and values, and the number after syscw: is the one wanted.
    // The process has to be still running. When the field cannot be found the result is -1, which
    // the caller's check for more than 0 turns into a failure.
    std::istringstream io(ReadFile("/proc/" + std::to_string(process) + "/io"));
    for (std::string field; io >> field;)
        if (field == "syscw:" && io >> field)
            return std::stol(field);
    return -1;
}

TEST_F(PlayerRun, KilledPlayerHasWrittenEveryLineOfItsFinishedFrames)
{
    // Every frame logs 300 lines: three unknown actions, a hundred times over.
    const std::string actions = InstructionXml("Action", "Repeat", {"100"}) + InstructionXml("Action", "A", {}) +
                                InstructionXml("Action", "B", {}) + InstructionXml("Action", "C", {});
    // The event has no condition, so it runs in every frame.
    WriteFile(game("gam.eov"), PackageOf(HelloWithEvents("<Events>" + StandardEvent("", actions) + "</Events>")));
    // One line has 18 bytes, so a frame has 300 x 18 = 5400, and the loop below waits for a log of
    // at least 54000 bytes, for 10 seconds at most.
    std::string frame;
    for (int i = 0; i < 100; ++i)
        frame += " Type inconnu : A\n Type inconnu : B\n Type inconnu : C\n";

    BackgroundProcess player({game("orvane-player")}, root / "elsewhere", root / "log");
    for (int attempt = 0; attempt < 200 && ReadFile(root / "log").size() < 10 * frame.size(); ++attempt)
        usleep(50000);
    // Read before the kill, while the process still has its counters.
    const long writeCalls = WriteCalls(player.Pid());
    // SIGKILL cannot be caught, so the player gets no chance to write out what it still holds: the
    // log has only what was written before.
    kill(player.Pid(), SIGKILL);
    EXPECT_EQ(player.Wait().exitCode, -1);

    const std::string log = ReadFile(root / "log");
    // Skips the banner and the loading messages. If no such line was logged, find gives npos, and
    // min turns it into the length of the log: frames is then empty and substr does not throw.
    const std::string frames = log.substr(std::min(log.find(" Type inconnu"), log.size()));
    EXPECT_GE(frames.size(), 10 * frame.size());
    // The log may stop between two frames but not inside one: its length has to be a multiple of
    // 5400.
    EXPECT_EQ(frames.size() % frame.size(), 0u) << "a frame was cut";
    for (std::size_t start = 0; start < frames.size(); start += frame.size())
        ASSERT_EQ(frames.compare(start, frame.size(), frame), 0) << frames.substr(start, 200);
    // Lines do not cost a system call each: the log was written about once a frame.
    const long lines = static_cast<long>(std::count(frames.begin(), frames.end(), '\n'));
    EXPECT_GT(writeCalls, 0);
    // One write a frame is one for 300 lines. Asking for fewer than one for four lines leaves
    // ample room for the writes made while loading.
    EXPECT_LT(writeCalls * 4, lines) << writeCalls << " write calls for " << lines << " lines";
}

TEST_F(PlayerRun, DamagedPackagesEndWithAMessage)
{
    const std::string package = PackageOf(HelloWithEvents(quitAtStart));
    const std::size_t srcOffset = 12 + 4 * 1032; // src is the first entry, its bytes follow the table
    // The same text as for an empty folder: a package whose table or contents are cut short counts
    // as having no entries.
    const std::string noEntries = banner + "fichier externe\nErreur lors de la lecture externe du fichier src\n" +
                                  "fichier externe\nErreur lors de la lecture externe du fichier loadingscreen\n" +
                                  noSrc;
    struct Case
    {
        const char* what;
        std::function<std::string()> bytes;
        std::string out;
        int exitCode = 1;
    };
    // The first cut leaves one whole entry and 100 bytes of the second. The next leaves the whole
    // table but 50 bytes of src, and even so no entry is used.
    const Case cases[] = {
        {"not a package", [] { return std::string(5000, '\xA5'); }, noEntries},
        {"cut inside the table", [&] { return package.substr(0, 12 + 1032 + 100); }, noEntries},
        {"cut inside src", [&] { return package.substr(0, srcOffset + 50); }, noEntries},
        {"src altered",
         [&]
         {
             std::string bytes = package;
             // Ten bytes inside src change while its length and the table stay the same, so the
             // package opens and it is the decoding that fails. An A becomes B and anything else
             // becomes A: each byte is sure to differ.
             for (std::size_t i = srcOffset + 100; i < srcOffset + 110; ++i)
                 bytes[i] = bytes[i] == 'A' ? 'B' : 'A';
             return bytes;
         },
         banner + "\nN'a pas pu décoder src (données compressées corrompues ou tronquées). Fermeture.\n"_latin1},
        {"absurd count",
         [&]
         {
             std::string bytes = package;
             // The count of entries is the four bytes at offset 8; all bits set make it 4294967295
             // as an unsigned number, with just four entries behind it.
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

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// Changes the first place where the text stands. If it is not there, replace throws, so a case
// cannot quietly run on a game left unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

// Packages of a few kilobytes that once took gigabytes or minutes: refused, or played, each with its
// message and within a few hundred megabytes.
TEST_F(PlayerRun, HostilePackagesEndWithTheirMessageInLittleMemory)
{
    const std::string quitEvent =
        StandardEvent(InstructionXml("Condition", "DepartScene", {}), InstructionXml("Action", "Quit", {}));
    // The link names the scene it stands in, so inserting that scene's events brings the link in
    // again, along with the parameter of a million characters beside it. Seventeen copies of that
    // parameter already pass the limit of 16777216 bytes.
    const std::string selfLink = "<Event><Type value=\"Link\" /><Limites start=\"-1\" end=\"-1\" />"
                                 "<Scene value=\"Hello\" /></Event>";
    const std::string firstEventLink = Replaced(selfLink, "start=\"-1\" end=\"-1\"", "start=\"1\" end=\"1\"");
    const std::string bigParameter =
        StandardEvent("", InstructionXml("Action", "ModVarScene", {"v", "=", std::string(1000000, '1')}));
    const std::string atStart = InstructionXml("Condition", "DepartScene", {});
    // A second ball joins the one the scene already has, so there is a pair to test for collision.
    // A picture 32 pixels wide scaled 3000 times is 96000 wide, over nine billion pixels in all,
    // which must not be built in memory. The event that quits stands last, after the collision.
    const std::string scaledAndColliding =
        "<Events>" + StandardEvent(atStart, InstructionXml("Action", "Create", {"Ball", "10", "10"})) +
        StandardEvent(atStart, InstructionXml("Action", "ChangeScale", {"Ball", "3000", "="})) +
        StandardEvent(InstructionXml("Condition", "Collision", {"Ball", "Ball"}), "") + quitEvent + "</Events>";
    // These three texts have to appear just so in the hello description. The first two stop before
    // the end of their tag, so an attribute can be added after one and whole objects placed before
    // the other.
    const std::string direction = "<Direction tempsEntre=\"1\" boucle=\"false\"";
    const std::string position = "<Objet nom=\"Ball\" x=\"304\"";
    const std::string images = "<Images>";
    struct Case
    {
        const char* what;
        std::string description;
        std::map<std::string, std::string> files;
        int exitCode;
        std::string message;
    };
    // The first two cases pass a limit and are refused with code 1: 20000 scenes and 100000
    // sprites against 10000 of each. The others lose at most a link or a picture, play on and quit
    // with 0. The last picture would take 16000 x 16000 x 4 bytes, about 1 GB, at four bytes a
    // pixel, and four names ask for it.
    const Case cases[] = {
        {"empty scenes",
         Replaced(HelloWithEvents(quitAtStart), "<Scenes>", "<Scenes>" + Repeated("<S/>", 20000)),
         {},
         1,
         "La description du jeu est refusée : elle dépasse 10000 scènes."_latin1},
        {"a direction of 100,000 sprites placed 250 times",
         Replaced(Replaced(HelloWithEvents(quitAtStart), direction,
                           direction + " Images=\"" + Repeated("ball;", 100000) + "\""),
                  position, Repeated("<Objet nom=\"Ball\" x=\"0\" y=\"0\" />", 249) + position),
         {},
         1,
         "La description du jeu est refusée : elle dépasse 10000 sprites dans une direction."_latin1},
        {"a self link beside a parameter of a megabyte",
         HelloWithEvents("<Events>" + selfLink + quitEvent + bigParameter + "</Events>"),
         {},
         0,
         "Impossible d'insérer les évènements du lien ( plus de 16777216 octets"_latin1},
        {"20,000 links",
         HelloWithEvents("<Events>" + quitEvent + Repeated(firstEventLink, 20000) + "</Events>"),
         {},
         0,
         "Chargement de la scène terminé"_latin1},
        {"transparent sprites scaled 3000 times",
         Replaced(HelloWithEvents(scaledAndColliding), "fichier=\"ball.png\"", "fichier=\"clear.png\""),
         {{"clear.png", ZeroPng(32, 32, true)}},
         0,
         "Chargement de la scène terminé"_latin1},
        {"four names on a picture of 16000 x 16000",
         Replaced(HelloWithEvents(quitAtStart), images,
                  images + Repeated("<Image nom=\"huge\" fichier=\"huge.png\" lissage=\"true\" />", 4)),
         {{"huge.png", ZeroPng(16000, 16000)}},
         0,
         "L'image \"huge.png\" n'est pas chargée"_latin1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFile(game("gam.eov"), PackageOf(c.description, c.files));
        const ProcessResult run = Play();
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out.substr(0, 3000);
        // The player alone, with its windows, holds about 100 MB.
        EXPECT_LT(run.peakResidentKB, 400 * 1024);
    }
}
} // namespace
