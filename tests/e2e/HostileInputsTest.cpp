// Hostile and unlucky inputs the real player meets while playing: audio headers that would size
// huge buffers, saves of gigabytes, two players saving one file, and a game that runs out of memory.
#include "diagnostics/Latin1.h"
#include "e2e/PlayerRun.h"
#include "e2e/Sanitizers.h"
#include "player/SceneLoop.h"
#include "runtime/SoundFiles.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string When(const std::string& condition, const std::vector<std::string>& parameters, const std::string& actions)
{
    return StandardEvent(InstructionXml("Condition", condition, parameters), actions);
}

// A text expression reading the scene variable `name`, as written in the description.
std::string VariableText(const std::string& name)
{
    // Quotes would end the XML attribute this goes into, so they are written as entities; for v
    // the parsed text is TXT"VAL(v[])".
    return "TXT&quot;VAL(" + name + "[])&quot;";
}

// The number of lines of the log holding `text`.
std::size_t LinesWith(const std::string& log, const std::string& text)
{
    // Counts matches, resuming after the end of each, so the result is a number of lines as long
    // as a line holds the text once. The text must not be empty, or the search would stay in
    // place.
    std::size_t count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        ++count;
    return count;
}

// The player alone, with its windows, holds about 100 MB.
constexpr long littleMemoryKB = 400 * 1024;

// Each header is offered twice, from the package and as a file beside it, and must be refused both
// times without its claimed size being allocated; the log shows the first, the peak memory the
// second.
TEST_F(PlayerRun, MusicHeadersThatWouldSizeHugeBuffersAreRefusedFromThePackageAndFromDisk)
{
    // 46 bytes each.
    const std::map<std::string, std::string> headers = {
        {"rate.wav", WavHeader(2, 0xFFFFFFFF) + std::string(2, '\0')},
        {"channels.wav", WavHeader(2, 22050, 65535) + std::string(2, '\0')},
        {"stereo.wav", WavHeader(2, 0x7FFFFFFF, 2) + std::string(2, '\0')},
        {"billion.wav", WavHeader(2, 1000000000) + std::string(2, '\0')},
    };
    std::map<std::string, std::string> packaged;
    std::string plays;
    for (const auto& [name, bytes] : headers)
    {
        // The prefixes keep the two sources apart, so a log line tells which of them was refused.
        packaged["in-" + name] = bytes;
        WriteFile(game("out-" + name), bytes);
        plays += Action("PlayMusic", {"in-" + name, "oui"}) + Action("PlayMusic", {"out-" + name, "oui"});
    }
    // Quit stands in the same event as the loads, after them, so the run ends by itself.
    WriteFile(game("gam.eov"),
              PackageOf(HelloWithEvents("<Events>" + When("DepartScene", {}, plays + Action("Quit", {})) + "</Events>"),
                        packaged));

    const ProcessResult run = Play();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LinesWith(run.out, "Chargement : Format audio refus\xE9 : "), 2 * headers.size()) << run.out;
    for (const auto& [name, bytes] : headers)
    {
        EXPECT_EQ(LinesWith(run.out, "Erreur lors du chargement interne de la musique in-" + name + "\n"), 1u);
        EXPECT_EQ(LinesWith(run.out, "Erreur lors du chargement externe de la musique out-" + name + "\n"), 1u);
    }
    EXPECT_LT(run.peakResidentKB, littleMemoryKB);
}

// The file measures 1200 MiB, 300 times the 4194304 bytes named in the log. The read and the write
// are each refused with a line of their own; unchanged size and time show that nothing was saved
// over it, and the peak memory that it was not loaded whole.
TEST_F(PlayerRun, ASaveFileOfGigabytesIsRefusedAtOnceAndKeptAsItWas)
{
    const std::string save = game("big.xml");
    WriteFile(save, "<a value=\"1\" />");
    const std::uintmax_t size = std::uintmax_t(1200) * 1024 * 1024;
    std::filesystem::resize_file(save, size); // sparse: it takes no room
    // Taken after the resize, which itself changes the modification time.
    const auto modified = std::filesystem::last_write_time(save);
    WriteFile(game("gam.eov"), PackageOf(HelloWithEvents("<Events>" +
                                                         When("DepartScene", {},
                                                              Action("LireFichierExp", {"big.xml", "a", "n"}) +
                                                                  Action("EcrireFichierExp", {"big.xml", "a", "2"}) +
                                                                  Action("Quit", {})) +
                                                         "</Events>")));

    const ProcessResult run = Play();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(LinesWith(run.out, "Impossible d'ouvrir le fichier big.xml : il fait plus de 4194304 octets.\n"), 1u)
        << run.out;
    EXPECT_EQ(
        LinesWith(run.out, "Impossible d'enregistrer dans le fichier big.xml : il fait plus de 4194304 octets.\n"), 1u);
    EXPECT_EQ(std::filesystem::file_size(save), size);
    EXPECT_EQ(std::filesystem::last_write_time(save), modified);
    EXPECT_LT(run.peakResidentKB, littleMemoryKB);
}

// Each player writes 100 frames x 3 groups = 300 groups under its own element, A or B. A save
// based on an outdated reading of the file would drop groups the other had just added, and the
// counts would fall short.
TEST_F(PlayerRun, TwoPlayersAddingGroupsToOneSaveAtOnceKeepEveryGroup)
{
    const std::string save = root / "shared.xml";
    const int frames = 100;
    const std::vector<std::string> groups = {"g", "h", "i"}; // written every frame
    const auto adding = [&](const std::string& player)
    {
        // n goes up before the writes, so the frames use 1 to 100 and each group name is new; a
        // repeated name would lower the count.
        std::string writes = Action("ModVarScene", {"n", "1", "+"});
        for (const std::string& group : groups)
            writes += Action("EcrireFichierExp", {save, player + "/" + group + "CAL&quot;VAL(n[])&quot;", "1"});
        // The Quit event comes last, so the frame in which n reaches 100 still writes its three
        // groups.
        return HelloWithEvents("<Events>" + When("Toujours", {}, writes) +
                               When("VarScene", {"n", std::to_string(frames), "&gt;="}, Action("Quit", {})) +
                               "</Events>");
    };
    const std::string second = root / "second";
    std::filesystem::create_directories(second);
    std::filesystem::create_symlink(ORVANE_PLAYER_BIN, second + "/orvane-player");
    WriteFile(game("gam.eov"), PackageOf(adding("A")));
    WriteFile(second + "/gam.eov", PackageOf(adding("B")));

    BackgroundProcess first({game("orvane-player")}, root / "elsewhere", root / "first.log");
    // Both are started before either is waited for, so that their saves can overlap.
    BackgroundProcess other({second + "/orvane-player"}, root / "elsewhere", root / "second.log");
    EXPECT_EQ(first.Wait().exitCode, 0);
    EXPECT_EQ(other.Wait().exitCode, 0);

    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(save.c_str()));
    for (const char* player : {"A", "B"})
    {
        std::size_t kept = 0;
        for (const TiXmlElement* group = document.FirstChildElement(player)->FirstChildElement(); group;
             group = group->NextSiblingElement())
            ++kept;
        EXPECT_EQ(kept, frames * groups.size()) << player;
    }
    EXPECT_EQ(LinesWith(ReadFile(root / "first.log") + ReadFile(root / "second.log"), "Impossible"), 0u);
}

// A scene variable doubled every frame from "x" and a save written at the start, then
// `moreEvents`.
std::string DoublingText(const std::string& moreEvents)
{
    // The events run in order: the first frame sets v to "x" and doubles it at once, so below its
    // bound v holds 2^k bytes after frame k, and `moreEvents` come after the doubling.
    return HelloWithEvents(
        "<Events>" +
        When("DepartScene", {},
             Action("ModVarSceneTxt", {"v", "x", "="}) + Action("EcrireFichierExp", {"save.xml", "a", "1"})) +
        When("Toujours", {}, Action("ModVarSceneTxt", {"v", VariableText("v"), "+"})) + moreEvents + "</Events>");
}

const std::string savedAtStart = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<a value=\"1.000000\" />\n";

// Frame 20 brings v to 1048576 bytes, exactly the bound. The doublings of frames 21 to 40 are
// refused, yet the log must hold a single line about it.
TEST_F(PlayerRun, ATextDoubledEveryFrameStopsAtItsBoundWithOneReport)
{
    // 2^20 bytes after 20 frames.
    WriteFile(game("gam.eov"), PackageOf(DoublingText(When("Toujours", {}, Action("ModVarScene", {"n", "1", "+"})) +
                                                      When("VarScene", {"n", "40", "&gt;="}, Action("Quit", {})))));

    const ProcessResult run = Play();
    EXPECT_EQ(run.exitCode, 0);
    // The literals are split after \xE9 where an e follows, because the hex escape would take the
    // e as another digit.
    EXPECT_EQ(LinesWith(run.out, "Erreur report\xE9"
                                 "e : Le texte de la variable v n'est pas chang\xE9 : il "
                                 "d\xE9passerait 1048576 octets.\n"),
              1u)
        << run.out;
    EXPECT_LT(run.peakResidentKB, littleMemoryKB);
}

// The most address space the process `pid` has mapped so far, in bytes (VmPeak), or 0 once gone.
rlim_t PeakAddressSpace(pid_t pid)
{
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmPeak:", 0) == 0)
            return rlim_t(std::stoull(line.substr(7))) * 1024;
    return 0;
}

// The doubling text, and a save written once 25 frames are played.
std::string ProbeGame()
{
    return DoublingText(When("Toujours", {}, Action("ModVarScene", {"n", "1", "+"})) +
                        When("VarScene", {"n", "25", "&gt;="}, Action("EcrireFichierExp", {"probe.xml", "a", "1"})));
}

// The doubling text, then at frame 21 a text expression copying it 2048 times: gigabytes.
std::string CopyingGame()
{
    std::string copies;
    for (int i = 0; i < 2048; ++i)
        copies += VariableText("v");
    return DoublingText(When("Toujours", {}, Action("ModVarScene", {"n", "1", "+"})) +
                        When("VarScene", {"n", "21", "&gt;="}, Action("ModVarSceneTxt", {"w", copies, "="})));
}

// Once the text is at its bound, a frame whose text expression copies it thousands of times: whatever
// the bound on what a variable keeps, the frame itself needs gigabytes.
TEST_F(PlayerRun, MemoryRunningOutEndsThePlayerWithItsOwnCodeAndALineNamingTheScene)
{
    if (addressSanitized)
        GTEST_SKIP() << "the address sanitizer's shadow memory cannot start under an address-space cap";
    // What the player maps on this machine differs with its cores (the software rasterizer starts a
    // thread per core, and each thread gets an arena of its own): the same game, without the copying
    // frame, is played first and its address space read once it is past that frame.
    WriteFile(game("gam.eov"), PackageOf(ProbeGame()));
    rlim_t mapped = 0;
    {
        BackgroundProcess probe({game("orvane-player")}, root / "elsewhere");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(game("probe.xml")) && std::chrono::steady_clock::now() < deadline)
            usleep(10000);
        mapped = PeakAddressSpace(probe.Pid());
    }
    ASSERT_GT(mapped, 0u) << "the probe game did not reach its 25th frame";
    std::filesystem::remove(game("save.xml"));

    WriteFile(game("gam.eov"), PackageOf(CopyingGame()));
    // A gigabyte above what the game maps while it plays: the copying frame needs two.
    const rlim_t addressSpace = mapped + rlim_t(1024) * 1024 * 1024;
    const ProcessResult run = RunProcess({game("orvane-player")}, root / "elsewhere", {}, addressSpace);
    EXPECT_EQ(run.exitCode, outOfMemoryExitCode) << run.err;
    const std::string last = "Erreur : m\xE9moire \xE9puis\xE9"
                             "e dans la sc\xE8ne \"Hello\" : le jeu s'arr\xEAte.\n";
    EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), last.size())), last) << run.out.substr(0, 3000);
    EXPECT_EQ(ReadFile(game("save.xml")), savedAtStart);
}
} // namespace

namespace
{
// The first file of that name in a folder of `folder`, as a run's working folder holds it.
std::filesystem::path InWorkFolder(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure))
        if (std::filesystem::exists(entry.path() / name))
            return entry.path() / name;
    return {};
}

// A headless run whose game runs out of memory ends as the player does, with code 3, writes the
// dump of the state it stopped in, says which shots it could not take, and removes its folder.
TEST_F(PlayerRun, MemoryRunningOutInAHeadlessRunEndsWithItsCodeAndStillWritesTheDump)
{
    if (addressSanitized)
        GTEST_SKIP() << "the address sanitizer's shadow memory cannot start under an address-space cap";
    const std::filesystem::path temporary = root / "tmp";
    std::filesystem::create_directories(temporary);
    const std::vector<std::string> environment = {"TMPDIR=" + temporary.string()};
    WriteFile(game("gam.eov"), PackageOf(ProbeGame()));
    rlim_t mapped = 0;
    {
        BackgroundProcess probe({ORVANE_RUN_BIN, game("gam.eov")}, root / "elsewhere", "/dev/null", environment);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (InWorkFolder(temporary, "probe.xml").empty() && std::chrono::steady_clock::now() < deadline)
            usleep(10000);
        mapped = PeakAddressSpace(probe.Pid());
    }
    ASSERT_GT(mapped, 0u) << "the probe game did not reach its 25th frame";
    std::filesystem::remove_all(temporary);
    std::filesystem::create_directories(temporary);

    WriteFile(game("gam.eov"), PackageOf(CopyingGame()));
    const ProcessResult run =
        RunProcess({ORVANE_RUN_BIN, game("gam.eov"), "--dump", root / "end.json", "--shot", "100:" + root / "s.png"},
                   root / "elsewhere", environment, mapped + rlim_t(1024) * 1024 * 1024);
    EXPECT_EQ(run.exitCode, outOfMemoryExitCode) << run.err;
    EXPECT_EQ(run.err,
              "orvane-run: frame 100 was not played (the memory ran out): " + root / "s.png" + " is not written\n");
    EXPECT_NE(ReadFile(root / "end.json").find("\"frames\": 20,"), std::string::npos) << ReadFile(root / "end.json");
    EXPECT_TRUE(std::filesystem::is_empty(temporary));
}
} // namespace
