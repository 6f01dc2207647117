// "EcrireTexte" as the text it queues, and "EnvoiDataNet" as the address a stand-in opener
// receives.
#include "InstructionFixture.h"

#include "diagnostics/Latin1.h"
#include "events/VariableChange.h"
#include "instructions/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <cstdlib>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
class EcrireTexte : public InstructionFixture
{
protected:
    // The text queued by "EcrireTexte" with these parameters; fails when none was queued.
    Text Queued(const std::vector<std::string>& parameters)
    {
        // Texts of earlier calls are dropped, so the count below concerns this instruction alone
        // and a test may call this in a loop.
        scene.texts.clear();
        RunAction(MakeInstruction("EcrireTexte", parameters));
        // A fatal assertion needs a function returning void, so this one only records the failure;
        // the line below then returns a default text rather than reading the back of an empty
        // list.
        EXPECT_EQ(scene.texts.size(), 1u);
        return scene.texts.empty() ? Text() : scene.texts.back();
    }
};

TEST_F(EcrireTexte, ColourPiecesAreWholeNumbersModulo256AndFewerThanThreeLeaveWhite)
{
    // Worked through: 300 gives 300 - 256 = 44, -1 gives 255, 1.9 and 10/4 are cut to 1 and 2, and
    // a fourth piece is ignored. An empty piece in the middle counts as 0, but one at the end does
    // not count, so "255;0;" has two pieces and stays white. 1e400-1e400 is infinity minus
    // infinity, which is not a number, and gives 255.
    const struct
    {
        const char* colour;
        sf::Color expected;
    } cases[] = {
        {"255;0;0", sf::Color(255, 0, 0)},    {"300;0;0", sf::Color(44, 0, 0)},
        {"-1;256;1.9", sf::Color(255, 0, 1)}, {"1+1;2*3;10/4", sf::Color(2, 6, 2)},
        {"0;0;255;99", sf::Color(0, 0, 255)}, {"255;0", sf::Color::White},
        {"255;0;", sf::Color::White},         {"", sf::Color::White},
        {"0;;0", sf::Color(0, 0, 0)},         {"1e400-1e400;0;0", sf::Color(255, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Queued({"Hi", "0", "0", c.colour, "20"}).text.getFillColor(), c.expected) << c.colour;
}

TEST_F(EcrireTexte, TextPositionSizeFontAndLayerComeFromTheirParameters)
{
    FindOrCreateVariable(scene.variables, "x").Setvalue(12.5);
    // The text evaluates CAL"1+1" to 2 before it is queued, and the x position reads the variable
    // set above.
    const Text text = Queued({"Caf\xE9 CAL\"1+1\"", "VAL(x[])", "-7", "0;0;0", "24.9", "fonts/title.ttf", "HUD"});
    // Compared as code points: the single byte E9 of the parameter must become U+00E9, not a
    // broken UTF-8 sequence.
    const std::basic_string<sf::Uint32> shown = text.text.getString().toUtf32();
    EXPECT_EQ(std::vector<sf::Uint32>(shown.begin(), shown.end()),
              (std::vector<sf::Uint32>{'C', 'a', 'f', 0xE9, ' ', '2'}));
    EXPECT_EQ(text.text.getPosition(), sf::Vector2f(12.5f, -7));
    // The fraction is cut off, not rounded: 24.9 gives 24.
    EXPECT_EQ(text.text.getCharacterSize(), 24u);
    EXPECT_EQ(text.fontName, "fonts/title.ttf");
    EXPECT_EQ(text.layer, "HUD");

    // Without parameters 5 and 6: the default font on the base layer.
    const Text plain = Queued({"Hi", "1", "2", "", "10"});
    EXPECT_EQ(plain.fontName, "");
    EXPECT_EQ(plain.layer, "");
    // Layer and font given as empty strings act like parameters left out.
    EXPECT_EQ(Queued({"Hi", "1", "2", "", "10", "", ""}).layer, "");
}

TEST_F(EcrireTexte, SizesThatAreNoNumberOrTooLargeStayDrawable)
{
    // Sizes are cut to whole numbers and held between 0 and 1000. Not a number gives 0, like
    // negative sizes, while the infinity from 1e400 gives the upper bound.
    const struct
    {
        const char* size;
        unsigned expected;
    } cases[] = {{"", 0},         {"-5", 0},      {"0.9", 0},     {"1e400-1e400", 0},
                 {"1e400", 1000}, {"1e12", 1000}, {"1000", 1000}, {"999.9", 999}};
    for (const auto& c : cases)
        EXPECT_EQ(Queued({"Hi", "0", "0", "", c.size}).text.getCharacterSize(), c.expected) << c.size;
}

TEST_F(EcrireTexte, APositionThatIsNoNumberQueuesNothing)
{
    // 1e300 is finite as a double but far beyond the range of the floats in a position, so it is
    // refused just like an infinity or a value that is not a number.
    for (const auto& position : {std::pair{"1e400-1e400", "0"}, std::pair{"0", "1e400-1e400"}, std::pair{"1e300", "0"},
                                 std::pair{"0", "-1e400"}})
    {
        scene.texts.clear();
        RunAction(MakeInstruction("EcrireTexte", {"Hi", position.first, position.second, "", "20"}));
        EXPECT_TRUE(scene.texts.empty()) << position.first << ", " << position.second;
    }
}

// A stand-in for the desktop's opener, first on the PATH, that writes each argument it receives
// followed by a NUL byte, in a folder that is the working directory. Each test starts with no
// opener running or started.
class EnvoiDataNet : public InstructionFixture
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the real name over the X characters, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/orvane-opener-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Copied into a string at once, because the pointer from getenv may stop being valid when
        // PATH is set again.
        previousPath = std::getenv("PATH");
        previousDirectory = fs::current_path();
        fs::current_path(folder);
        // The doubled backslash leaves \0 for the shell's printf. Ending each argument with NUL,
        // which no argument can contain, keeps line breaks inside one apart from the border
        // between two.
        UseOpener("printf '%s\\0' \"$@\" > '" + (folder / "arguments").string() + "'\n");
    }

    void TearDown() override
    {
        // Waiting comes first: a script still running could write into the folder while it is
        // being removed. The shared openers are then replaced by fresh ones, so the starts counted
        // in one test do not limit the next.
        EXPECT_TRUE(OpenersEnded(GameUrlOpeners()));
        GameUrlOpeners() = UrlOpeners();
        setenv("PATH", previousPath.c_str(), 1);
        // The working directory is left before its folder is deleted.
        fs::current_path(previousDirectory);
        fs::remove_all(folder);
    }

    // The opener runs this shell script body; the PATH leads to it first.
    void UseOpener(const std::string& body)
    {
        const fs::path bin = folder / "bin";
        fs::create_directories(bin);
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before it can be started.
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << body;
        chmod((bin / "xdg-open").c_str(), 0755);
        // Built from the saved PATH, so calling this again in a test replaces the script without
        // adding the folder a second time.
        setenv("PATH", (bin.string() + ":" + previousPath).c_str(), 1);
    }

    // Waits a while for the openers to end; whether they did.
    static bool OpenersEnded(UrlOpeners& openers)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Reap returns how many openers still run. The deadline stops a stuck script from hanging
        // the tests: the function then returns false.
        while (openers.Reap() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return openers.Reap() == 0;
    }

    // An opener that says it started in the file "started", then runs until the file "release" is
    // there.
    void UseWaitingOpener()
    {
        // Appending gives one line for each opener started. The script then polls for the release
        // file, so a test decides when all of them end.
        UseOpener("echo \"$1\" >> '" + (folder / "started").string() + "'\nwhile [ ! -e '" +
                  (folder / "release").string() + "' ]; do sleep 0.05; done\n");
    }

    std::size_t OpenersStarted() const
    {
        std::ifstream file(folder / "started");
        std::size_t lines = 0;
        for (std::string line; std::getline(file, line);)
            ++lines;
        return lines;
    }

    // Creating the empty file is the whole signal; every waiting script sees it at its next poll.
    void Release() const { std::ofstream(folder / "release"); }

    // The arguments the opener received once it has ended; empty when it did not run.
    std::vector<std::string> Arguments() const
    {
        // The script runs beside the test, so its output is complete only once it has ended.
        EXPECT_TRUE(OpenersEnded(GameUrlOpeners()));
        std::ifstream file(folder / "arguments", std::ios::binary);
        std::vector<std::string> arguments;
        // If the script never ran there is no file, the first read fails and the list stays empty.
        for (std::string argument; std::getline(file, argument, '\0');)
            arguments.push_back(argument);
        return arguments;
    }

    // Sends the data held by the scene variables d1 to d6.
    void Send(const std::string& address, const std::string& key, const std::vector<std::string>& data)
    {
        std::vector<std::string> parameters = {address, key};
        for (std::size_t i = 0; i < data.size(); ++i)
        {
            const std::string name = "d" + std::to_string(i + 1);
            // The data goes through a variable, so quotes or brackets in it never become part of
            // the parameter's own syntax. A shorter list simply leaves out the last parameters.
            FindOrCreateVariable(scene.variables, name).Settexte(data[i]);
            parameters.push_back("TXT\"VAL(" + name + "[])\"");
        }
        RunAction(MakeInstruction("EnvoiDataNet", parameters));
    }

    fs::path folder;
    std::string previousPath;
    fs::path previousDirectory;
};

// MD5 digests as md5sum writes them.
const std::string md5Empty = "d41d8cd98f00b204e9800998ecf8427e";
const std::string md5a = "0cc175b9c0f1b6a831c399e269772661";
const std::string md5abc = "900150983cd24fb0d6963f7d28e17f72";
const std::string md5MessageDigest = "f96b697d7cb7938d525a2f31aaf161d0";

TEST_F(EnvoiDataNet, OpensTheAddressWithEveryDataAndItsCheck)
{
    const struct
    {
        // The address is used as it stands: a question mark is added even when it already has a
        // query, and a space in the data is not encoded.
        const char* address;
        const char* key;
        std::vector<std::string> data;
        std::string expected;
    } cases[] = {
        {"http://scores.example/add.php",
         "",
         {"a", "abc", "message digest", "", "", ""},
         "http://scores.example/add.php?data1=a&check1=" + md5a + "&data2=abc&check2=" + md5abc +
             "&data3=message digest&check3=" + md5MessageDigest + "&data4=&check4=" + md5Empty +
             "&data5=&check5=" + md5Empty + "&data6=&check6=" + md5Empty},
        // The check is of the data followed by the key; a query already in the address stays.
        {"http://x/p?already=1",
         "c",
         {"ab", "ab", "ab", "ab", "ab", "ab"},
         "http://x/p?already=1?data1=ab&check1=" + md5abc + "&data2=ab&check2=" + md5abc + "&data3=ab&check3=" +
             md5abc + "&data4=ab&check4=" + md5abc + "&data5=ab&check5=" + md5abc + "&data6=ab&check6=" + md5abc},
        // Empty data: the check is the key's alone.
        {"",
         "abc",
         {},
         "?data1=&check1=" + md5abc + "&data2=&check2=" + md5abc + "&data3=&check3=" + md5abc +
             "&data4=&check4=" + md5abc + "&data5=&check5=" + md5abc + "&data6=&check6=" + md5abc},
    };
    for (const auto& c : cases)
    {
        // The script overwrites its output file on each run, so the arguments read next belong to
        // this case alone.
        Send(c.address, c.key, c.data);
        EXPECT_EQ(Arguments(), std::vector<std::string>{c.expected}) << c.address;
    }
}

TEST_F(EnvoiDataNet, DataThatLooksLikeShellReachesTheOpenerAsOneArgumentAndRunsNothing)
{
    const std::vector<std::string> data = {
        "\"; touch made1; echo \"", "$(touch made2)",     "`touch made3`", "a b\nc\td",
        "'; touch made4 '",         "x | touch made5 & y"};
    // The address and the key carry commands as well, so each input that reaches the opener is
    // tried, each with its own file name to show which one ran.
    Send("http://x/s.php?q=\"'$(touch made6)'", "k$(touch made7)", data);
    const std::vector<std::string> received = Arguments();
    // Fatal because the checks below index the first element. A count of one also shows that
    // spaces and line breaks did not split the address.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_NE(received[0].find("&data2=$(touch made2)&check2="), std::string::npos);
    EXPECT_NE(received[0].find("&data4=a b\nc\td&check4="), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix;
    // the loop below uses the same form to find files whose names begin with "made".
    EXPECT_EQ(received[0].rfind("http://x/s.php?q=\"'$(touch made6)'?data1=\"; touch made1; echo \"&check1=", 0), 0u);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().rfind("made", 0), std::string::npos) << entry.path();
}

TEST_F(EnvoiDataNet, AMissingOrFailingOrChattyOpenerLeavesTheGameAsItWas)
{
    // Writes to both streams, lasts longer than the call and ends with a failure code.
    UseOpener("echo opener says hello\necho opener complains >&2\nsleep 0.2\nexit 3\n");
    testing::internal::CaptureStdout();
    Send("http://x", "k", {"1"});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(scene.pauseTime, 0);
    EXPECT_TRUE(scene.errors.errorMessages.empty());

    // This folder is never created, so no opener is found on the PATH, and that is not reported
    // either.
    setenv("PATH", (folder / "empty").string().c_str(), 1);
    Send("http://x", "k", {"1"});
    EXPECT_TRUE(scene.errors.errorMessages.empty());
    EXPECT_TRUE(Arguments().empty());
}
TEST_F(EnvoiDataNet, SendingInALoopNeitherWaitsForTheOpenersNorStartsMoreThanTheBounds)
{
    UseWaitingOpener();
    // Far more sends than may start. None of the started scripts can end yet, because the release
    // file is not there.
    for (int i = 0; i < 600; ++i)
        Send("http://x", "k", {std::to_string(i)});

    // The frame went on while the openers it started still run.
    const std::size_t running = GameUrlOpeners().Reap();
    // Real time passes in the loop, so the exact count depends on the speed of the machine: at
    // least one second's worth of starts, at most as many as may run together.
    EXPECT_GE(running, UrlOpeners::maxStartsPerSecond);
    EXPECT_LE(running, UrlOpeners::maxRunning);
    // Hundreds of refused sends leave one message.
    EXPECT_EQ(
        scene.errors.errorMessages,
        std::vector<std::string>{"Page non ouverte : au plus 4 pages s'ouvrent par seconde, et 16 \xE0 la fois."});
    Release();
    EXPECT_TRUE(OpenersEnded(GameUrlOpeners()));
    // Counted only after all have ended, since a script just started may not have written its line
    // yet. Equality shows that refused sends started nothing.
    EXPECT_EQ(OpenersStarted(), running);
}

TEST_F(EnvoiDataNet, OpenersStartAtMostSoManyPerSecondAndSoManyAtOnce)
{
    UseWaitingOpener();
    // A separate object, so its counts do not mix with those of the game's openers.
    UrlOpeners openers;
    const auto start = UrlOpeners::Clock::now();
    std::vector<std::size_t> startedEachSecond;
    for (int second = 0; second < 5; ++second)
    {
        std::size_t started = 0;
        // The time is passed in, so five seconds are simulated without waiting.
        for (int i = 0; i < 10; ++i)
            started += openers.Open("a", start + std::chrono::seconds(second)) == UrlOpeners::Outcome::Started;
        startedEachSecond.push_back(started);
    }
    // Four starts in each of the first four seconds make 16 still running, which is the most at
    // once, so the fifth second starts none although its own four are unused.
    EXPECT_EQ(startedEachSecond, (std::vector<std::size_t>{4, 4, 4, 4, 0}));

    Release();
    EXPECT_TRUE(OpenersEnded(openers));
    // Once the earlier ones have ended there is room again.
    EXPECT_EQ(openers.Open("a", start + std::chrono::seconds(5)), UrlOpeners::Outcome::Started);
    // TearDown waits for the game's openers only, so those of this local object must end here,
    // before the folder is removed.
    EXPECT_TRUE(OpenersEnded(openers));
}
} // namespace
