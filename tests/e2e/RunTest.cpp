// orvane-run, the headless runner: the same arguments give the same dump and pictures, scripted
// input reaches the game before the frame it names, dialogs take their answers from the script,
// and the exit codes say what went wrong.
#include "diagnostics/Latin1.h"
#include "e2e/HelloGame.h"
#include "e2e/Process.h"
#include "instructions/AllInstructions.h"
#include "model/Game.h"
#include "package/GamePackage.h"
#include "package/Packager.h"
#include "package/RessourcesLoader.h"
#include "player/GameRunner.h"
#include "player/GameWindow.h"
#include "player/StartUp.h"
#include "player/TestFiles.h"
#include "runtime/DirectWindow.h"
#include "runtime/GameMedia.h"
#include "runtime/ImageManager.h"
#include "runtime/Random.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace
{
const std::string breakout = std::string(ORVANE_SOURCE_DIR) + "/examples/breakout";

// Every frame: counts the frames Left is down, keeps the mouse's X, adds up the frame times. On its
// first frame: draws a random number and reads the year; on frame 2 asks three questions.
const std::string inputGame = HelloWithEvents(
    "<Events>" + StandardEvent(Condition("KeyPressed", {"Left"}), Action("ModVarScene", {"left", "1", "+"})) +
    StandardEvent("", Action("ModVarScene", {"frames", "1", "+"}) +
                          Action("ModVarScene", {"mouseX", "VAL(SourisX[])", "="}) +
                          Action("ModVarScene", {"time", "VAL(TempsFrame[])", "+"})) +
    StandardEvent(Condition("DepartScene", {}), Action("ModVarScene", {"random", "VAL(random[1000000])", "="}) +
                                                    Action("ModVarScene", {"year", "VAL(time[year])", "="})) +
    StandardEvent(Condition("VarScene", {"frames", "3", "="}),
                  Action("ShowYesNoMsgBox", {"yesNo", "Encore ?", "Question"}) +
                      Action("ShowTextInput", {"name", "Nom ?", "Question"}) +
                      Action("ShowTextInput", {"unanswered", "Nom ?", "Question"})) +
    "</Events>");

// On its first frame: reads a count from its save, adds one, and saves it again.
const std::string saveAndCount =
    "<Events>" +
    StandardEvent(Condition("DepartScene", {}),
                  Action("LireFichierExp", {"sauvegarde.xml", "Run/Count", "count"}) +
                      Action("ModVarScene", {"count", "1", "+"}) +
                      Action("EcrireFichierExp", {"sauvegarde.xml", "Run/Count", "VAL(count[])"})) +
    "</Events>";

// orvane-run started from root/elsewhere.
class RunTool : public testing::Test
{
protected:
    // `root` is a member, so it exists before this body runs. The folder must be there before the
    // first `Run`, which uses it as the child's working folder. It is kept apart from the game
    // folders so that a file dropped in the working folder can be told from one dropped beside the
    // game.
    RunTool() { fs::create_directories(root / "elsewhere"); }

    // Each string of `environment` has the form NAME=value and is handed to the child process. An
    // empty value, as in "DISPLAY=", is used by the display test.
    ProcessResult Run(std::vector<std::string> arguments, const std::vector<std::string>& environment = {}) const
    {
        // `arguments` is taken by value, so putting the program in front changes this copy and not
        // the caller's list.
        arguments.insert(arguments.begin(), ORVANE_RUN_BIN);
        return RunProcess(arguments, root / "elsewhere", environment);
    }

    // Returns the path and not the text, so that the result can follow `--input` directly.
    std::string Script(const std::string& name, const std::string& lines) const
    {
        WriteFile(root / name, lines);
        return root / name;
    }

    TempDirectory root;
};

// The number a dump holds for a scene variable.
double SceneNumber(const std::string& dump, const std::string& name)
{
    // The search starts at "sceneVariables" because the dump also holds a "frames" figure of its
    // own, outside the variables. The closing `": {` tells a variable's object from such a plain
    // number. If the section is missing, the inner search gives `npos` and the outer one, started
    // there, gives `npos` too.
    const std::size_t variable = dump.find("\"" + name + "\": {", dump.find("\"sceneVariables\""));
    const std::string valueKey = "\"value\": ";
    const std::size_t value = dump.find(valueKey, variable);
    // An `EXPECT` is used because a fatal `ASSERT` can only stand in a function returning void. A
    // missing variable therefore fails the test here and the caller goes on with -1. `std::stod`
    // stops at the first character that is not part of the number, so the rest of the dump after
    // it does no harm.
    EXPECT_NE(variable, std::string::npos) << name << " in " << dump;
    return variable == std::string::npos ? -1 : std::stod(dump.substr(value + valueKey.size()));
}

// The player's own window, each frame read just before it is shown. Its mouse stays where the run's
// is when no event moved it.
class CapturingWindow : public DirectWindow
{
public:
    using DirectWindow::DirectWindow;

    // The copy has to come before `DirectWindow::Display`, because once a window has swapped its
    // buffers the content of the one drawn to is no longer defined. Each call replaces `picture`,
    // so after a loop it holds the last frame played.
    void Display() override
    {
        sf::Texture shown;
        shown.create(window.getSize().x, window.getSize().y);
        shown.update(window);
        picture = shown.copyToImage();
        DirectWindow::Display();
    }
    // The fixed point keeps the real pointer of the test display from changing what the game
    // draws.
    sf::Vector2i MousePosition() const override { return {0, 0}; }

    sf::Image picture;
};

// Looks the variable up as `SceneNumber` does, but reports a missing one as "(none)" and not as a
// failure. That keeps it distinct from a variable that exists and holds an empty text. The text
// ends at the first quote followed by a comma and a newline, and escapes are left as the dump
// wrote them.
std::string SceneText(const std::string& dump, const std::string& name)
{
    const std::size_t variable = dump.find("\"" + name + "\": {", dump.find("\"sceneVariables\""));
    const std::string textKey = "\"text\": \"";
    const std::size_t text = dump.find(textKey, variable) + textKey.size();
    return variable == std::string::npos ? "(none)" : dump.substr(text, dump.find("\",\n", text) - text);
}
} // namespace

TEST_F(RunTool, TheSameArgumentsGiveTheSameDumpAndPictures)
{
    // The key and mouse lines make the two runs depend on scripted input as well as on the seed,
    // so equal results cover both.
    const std::string script = Script("ci.txt", "seed 3\n"
                                                "10 key-down Right\n"
                                                "40 key-up Right\n"
                                                "50 mouse-move 100 400\n"
                                                "300 mouse-move 500 400\n");
    std::vector<std::string> dumps, first, last;
    for (const std::string run : {"a", "b"})
    {
        const auto start = std::chrono::steady_clock::now();
        // Options stand before and after the game folder, and `--shot` is given both with a space
        // and with an equals sign, so both spellings are exercised. Frames are numbered from 0: of
        // 600 frames the last is 599. In the shot arguments `/` binds tighter than `+`, so the
        // path is built before the frame number is put in front.
        const ProcessResult result =
            Run({"--frames", "600", breakout, "--input", script, "--shot", "1:" + root / (run + "-first.png"), "--dump",
                 root / (run + ".json"), "--shot=599:" + root / (run + "-last.png")});
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The figure for the report: 600 frames last 10 s in real time.
        std::cout << "600 frames of the breakout in " << took.count() << " s\n";
        // This is fatal so that the comparisons after the loop can index both entries: a failed
        // run leaves the test before they are reached.
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        dumps.push_back(ReadFile(root / (run + ".json")));
        first.push_back(ReadFile(root / (run + "-first.png")));
        last.push_back(ReadFile(root / (run + "-last.png")));
    }
    EXPECT_NE(dumps[0].find("\"frames\": 600,"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("\"Brick\": {"), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_FALSE(first[0].empty());
    EXPECT_EQ(first[0], first[1]);
    EXPECT_EQ(last[0], last[1]);
    // Without this the equalities above would also hold for a game that never moves or a shot that
    // ignores its frame number.
    EXPECT_NE(first[0], last[0]);
}

TEST_F(RunTool, ScriptedInputReachesTheGameBeforeItsFrame)
{
    WriteHelloFolder(root / "game", inputGame);
    // With frames numbered from 0, the scene's counter reads 3 during frame 2, because the
    // counting event stands before the one that asks the questions. The two answers for frame 2
    // are used in the order the questions come. The second has two spaces after "answer": one
    // separates, the other belongs to the text, as does the one at the end.
    const std::string script = Script("ci.txt", "# seed and frame time from the script\n"
                                                "seed 7\n"
                                                "frame-time 0.03125\n"
                                                "1 duration 0.0625\n"
                                                "1 mouse-move 37 5\n"
                                                "2 key-down Left\n"
                                                "2 answer no\n"
                                                "2 answer  Zoé et Léa \n"
                                                "5 key-up Left\n");
    const ProcessResult run = Run({root / "game", "--input", script, "--frames", "8", "--dump", root / "a.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string dump = ReadFile(root / "a.json");
    EXPECT_EQ(SceneNumber(dump, "frames"), 8);
    EXPECT_EQ(SceneNumber(dump, "left"), 3); // frames 2, 3 and 4
    EXPECT_EQ(SceneNumber(dump, "mouseX"), 37);
    // Frame 1 lasts 0.0625 s and the seven others 0.03125 s, 0.28125 s in all. These are sums of
    // powers of two, held exactly in binary, so the exact comparison is sound; a frame time such
    // as 0.1 would need a tolerance.
    EXPECT_EQ(SceneNumber(dump, "time"), 0.03125 * 7 + 0.0625);
    EXPECT_EQ(SceneNumber(dump, "year"), 100); // 2000, whatever the machine's date
    EXPECT_EQ(SceneText(dump, "yesNo"), "no");
    EXPECT_EQ(SceneText(dump, "name"), " Zoé et Léa ");
    // The script has two answers for three questions, and the third gets an empty text.
    // `SceneText` would give "(none)" if the variable had not been set at all.
    EXPECT_EQ(SceneText(dump, "unanswered"), "");

    // The command line's seed and frame time win over the script's.
    ASSERT_EQ(
        Run({"--seed", "7", root / "game", "--input", script, "--frames", "8", "--dump", root / "b.json"}).exitCode, 0);
    // Seed 7 is also the script's, so giving it on the command line must change nothing, down to
    // the last byte of the dump.
    EXPECT_EQ(ReadFile(root / "b.json"), dump);
    ASSERT_EQ(Run({root / "game", "--input", script, "--frames", "8", "--dump", root / "c.json", "--seed", "8",
                   "--frame-time", "0.015625"})
                  .exitCode,
              0);
    const std::string other = ReadFile(root / "c.json");
    EXPECT_NE(SceneNumber(other, "random"), SceneNumber(dump, "random"));
    // The command line replaces the general frame time but not the duration the script names for
    // frame 1: 7 x 0.015625 + 0.0625 = 0.171875 s.
    EXPECT_EQ(SceneNumber(other, "time"), 0.015625 * 7 + 0.0625);
}

TEST_F(RunTool, ExitCodesSayHowTheRunWent)
{
    // A game that reports an error (a position naming no object) and quits on its third frame.
    std::string description =
        HelloWithEvents("<Events>" + StandardEvent(Condition("VarScene", {"frames", "2", "="}), Action("Quit", {})) +
                        StandardEvent("", Action("ModVarScene", {"frames", "1", "+"})) + "</Events>");
    const std::string positions = "<Positions>";
    // The extra object goes right after the opening tag, ahead of the positions already there. Its
    // name matches no object of the game, which is what makes the run report an error.
    description.insert(description.find(positions) + positions.size(),
                       "<Objet nom=\"Nobody\" x=\"0\" y=\"0\" plan=\"0\" layer=\"\" />");
    WriteHelloFolder(root / "erring", description);
    const ProcessResult quits = Run({root / "erring", "--dump", root / "quits.json"});
    EXPECT_EQ(quits.exitCode, 0) << quits.err;
    const std::string dump = ReadFile(root / "quits.json");
    // The quitting event is tested before the counter rises, so it sees 0, 1, then 2 and fires on
    // the third frame. The figure matched here is the run's own count, a plain number followed by
    // a comma, not the scene variable of the same name.
    EXPECT_NE(dump.find("\"frames\": 3,"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Nobody"), std::string::npos) << dump;
    // The same game exits with 0 above: a reported error only changes the exit code when this
    // option asks for it.
    EXPECT_EQ(Run({"--fail-on-error", root / "erring"}).exitCode, 3);

    fs::create_directories(root / "empty");
    const ProcessResult noGame = Run({root / "empty"});
    EXPECT_EQ(noGame.exitCode, 1);
    EXPECT_NE(noGame.err.find("orvane-run: "), std::string::npos) << noGame.err;
    WriteFile(root / "broken.eov", "EXEOV0.1 and nothing more");
    EXPECT_EQ(Run({root / "broken.eov"}).exitCode, 1);

    // The wrong key name stands on the fourth line, after an empty one, so the 4 in the expected
    // message also checks that blank lines are counted. The whole error output is compared, so the
    // valid lines before it must not produce a message.
    const std::string bad = Script("bad.txt", "seed 1\n0 key-down Left\n\n3 key-down Gauche\n");
    const ProcessResult badScript = Run({root / "erring", "--input", bad});
    EXPECT_EQ(badScript.exitCode, 1);
    EXPECT_EQ(badScript.err, bad + ":4: \"Gauche\" is not a key's name (Left, Space, a, Num1...)\n");

    const ProcessResult usage = Run({root / "erring", "--frames", "many"});
    EXPECT_EQ(usage.exitCode, 2);
    // `rfind` with position 0 can only match at the start, so this tests the first line and leaves
    // the text after it free.
    EXPECT_EQ(usage.err.rfind("orvane-run: --frames many: expected N\n", 0), 0u) << usage.err;
    // "12" has a frame number but no colon and path, which counts as wrong usage and not as a
    // failed run.
    EXPECT_EQ(Run({root / "erring", "--shot", "12"}).exitCode, 2);

    // The game quits during its third frame, so frame 7 does not come. The run itself went well,
    // yet a picture that was asked for and not written makes it exit with 1.
    const ProcessResult unplayed = Run({root / "erring", "--shot", "7:" + root / "never.png"});
    EXPECT_EQ(unplayed.exitCode, 1);
    EXPECT_EQ(unplayed.err, "orvane-run: frame 7 was not played: " + root / "never.png" + " is not written\n");
}

// However long the frames, the date the game reads stays a date: the last year it can be.
TEST_F(RunTool, HugeFramesKeepTheDateWithinYear9999)
{
    WriteHelloFolder(root / "game", inputGame);
    const ProcessResult run =
        Run({root / "game", "--frames", "2", "--frame-time", "3.4e38", "--dump", root / "a.json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(SceneNumber(ReadFile(root / "a.json"), "year"), 9999 - 1900); // years since 1900
}

// Stopped by Ctrl-C or `timeout`, a run removes its working folder and ends by that signal.
TEST_F(RunTool, AStoppedRunRemovesItsWorkingFolder)
{
    for (const int signal : {SIGINT, SIGTERM})
    {
        SCOPED_TRACE(signal);
        const fs::path temporary = root / ("tmp" + std::to_string(signal));
        fs::create_directories(temporary);
        BackgroundProcess run({ORVANE_RUN_BIN, breakout}, root / "elsewhere", "/dev/null",
                              {"TMPDIR=" + temporary.string()});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fs::is_empty(temporary) && std::chrono::steady_clock::now() < deadline)
            usleep(5000);
        ASSERT_FALSE(fs::is_empty(temporary));
        usleep(200000); // into the frames
        kill(run.Pid(), signal);
        ASSERT_TRUE(run.EndsWithin(20));
        EXPECT_EQ(run.Wait().exitCode, -1); // ended by the signal
        EXPECT_TRUE(fs::is_empty(temporary)) << fs::directory_iterator(temporary)->path();
    }
}

// The scene a run starts at: the command line's, else the script's, else the first.
TEST_F(RunTool, RunStartsAtTheSceneNamed)
{
    WriteHelloFolder(root / "game", WithScene(HelloWithEvents("<Events />"), "Deuxi\xe8me", "<Events />"));
    const std::string named = Script("named.txt", "scene Deuxième\n");
    const std::string first = "\"scene\": \"Hello\",", second = "\"scene\": \"Deuxième\",";
    const struct
    {
        std::vector<std::string> arguments;
        const std::string& scene;
    } cases[] = {
        {{}, first},
        {{"--scene", "Deuxième"}, second},
        {{"--input", named}, second},
        {{"--input", named, "--scene", "Hello"}, first},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> arguments = {root / "game", "--frames", "2", "--dump", root / "dump.json"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult run = Run(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(ReadFile(root / "dump.json").find(c.scene), std::string::npos) << ReadFile(root / "dump.json");
    }
    const ProcessResult unknown = Run({root / "game", "--scene", "Troisième"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err,
              "orvane-run: " + root / "game" + " has no scene \"Troisième\"; its scenes: \"Hello\", \"Deuxième\"\n");
}

TEST_F(RunTool, WithoutADisplayItStartsItsOwn)
{
    WriteHelloFolder(root / "game", inputGame);
    const ProcessResult run = Run({root / "game", "--frames", "2", "--dump", root / "a.json"}, {"DISPLAY="});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadFile(root / "a.json").find("\"frames\": 2,"), std::string::npos);

    // With this PATH no program can be found by its name, so the runner cannot start a display
    // server of its own.
    const ProcessResult noServer = Run({root / "game", "--frames", "2"}, {"DISPLAY=", "PATH=/nonexistent"});
    EXPECT_EQ(noServer.exitCode, 1);
    EXPECT_EQ(noServer.err,
              "orvane-run: no display: DISPLAY is unset and Xvfb is not on the PATH; install the package xvfb\n");
}

// Every frame is drawn and handed to the driver: a run holds the same memory whether it lasts a
// thousand frames or seven (frames never handed over stayed queued, some 6 KB a frame of breakout).
TEST_F(RunTool, ALongRunHoldsNoMoreMemoryThanAShortOne)
{
    // Under the address sanitizer, freed memory waits in a quarantine of up to 256 MB that a long
    // run fills: without it only the memory still held counts, as in a plain build.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::vector<std::string> environment = {"ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") +
                                                  ":quarantine_size_mb=0"};
    const ProcessResult shortRun = Run({breakout, "--frames", "1000"}, environment);
    const ProcessResult longRun = Run({breakout, "--frames", "7000"}, environment);
    ASSERT_EQ(shortRun.exitCode, 0) << shortRun.err;
    ASSERT_EQ(longRun.exitCode, 0) << longRun.err;
    EXPECT_LT(longRun.peakResidentKB - shortRun.peakResidentKB, 16 * 1024)
        << shortRun.peakResidentKB << " KB, then " << longRun.peakResidentKB << " KB";
}

TEST_F(RunTool, SavesStartEmptyAndStayOutOfTheGameFolder)
{
    WriteHelloFolder(root / "game", HelloWithEvents(saveAndCount));
    fs::create_directories(root / "tmp");
    for (const std::string run : {"a", "b"})
    {
        ASSERT_EQ(Run({root / "game", "--frames", "1", "--dump", root / (run + ".json")}, {"TMPDIR=" + root / "tmp"})
                      .exitCode,
                  0);
        EXPECT_EQ(SceneNumber(ReadFile(root / (run + ".json")), "count"), 1);
    }
    EXPECT_FALSE(fs::exists(root / "game/sauvegarde.xml"));
    EXPECT_FALSE(fs::exists(root / "elsewhere/sauvegarde.xml"));
    // The working folder went with the run.
    EXPECT_TRUE(fs::is_empty(root / "tmp"));
}

TEST_F(RunTool, AShotIsWhatThePlayerDrawsForThatFrame)
{
    const int shotFrame = 30;
    const ProcessResult run =
        Run({breakout, "--frames", "40", "--shot", std::to_string(shotFrame) + ":" + root / "run.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    sf::Image shot;
    ASSERT_TRUE(shot.loadFromFile(root / "run.png"));

    // The same frames in the player's window: the same seed and frame time, saves starting empty.
    std::string error;
    ASSERT_TRUE(PackGame(breakout, root / "gam.eov", error)) << error;
    WorkingDirectory here(root / "elsewhere");
    testing::internal::CaptureStdout();
    SeedRandom(0);
    GameMedia media(root / "gam.eov");
    Game game;
    ASSERT_TRUE(ReadGame(media.loader.LoadPlainText(srcEntryName), game));
    sf::RenderWindow shown(sf::VideoMode(GameWindowSize(game).x, GameWindowSize(game).y), "", sf::Style::Close);
    CapturingWindow window(shown);
    ImageManager images(media.loader);
    images.LoadImagesFromFile(game);
    GameRunner runner(window, game, images, media, GetInstructionTable());
    LoadFirstScene(runner);
    for (int frame = 0; frame <= shotFrame; ++frame)
    {
        runner.CurrentScene().frameClock.SetFixedFrameDuration(1.f / 60);
        PlayFrame(runner);
    }
    testing::internal::GetCapturedStdout();

    ASSERT_EQ(shot.getSize(), window.picture.getSize());
    const sf::Vector2u size = shot.getSize();
    int differing = 0;
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            differing += shot.getPixel(x, y) != window.picture.getPixel(x, y);
    EXPECT_EQ(differing, 0);
}

// A run's terminal shows the game's warnings and errors in its encoding, the whole log with
// --verbose; --log keeps the whole log as the game wrote it, Latin-1.
TEST_F(RunTool, TheTerminalShowsWarningsAndErrorsAndTheLogFileHoldsAll)
{
    std::string description = HelloWithEvents("<Events />");
    const std::string positions = "<Positions>";
    description.insert(description.find(positions) + positions.size(),
                       "<Objet nom=\"Nobody\" x=\"0\" y=\"0\" plan=\"0\" layer=\"\" />");
    WriteHelloFolder(root / "game", description);
    // The position's two warnings, then the error: what a quiet terminal shows.
    const std::string problems = "Chargement : Les informations concernant la direction d'un objet manquent.\n"
                                 "Chargement : Les informations concernant l'animation initiale d'un objet manquent.\n"
                                 "Erreur report\xe9"
                                 "e : N'a pas pu trouver et positionner l'objet nomm\xe9 Nobody ( N'existe pas dans "
                                 "la liste des objets de la sc\xe8ne ou globale )\n"
                                 "     concernant : Image : , Objet :Nobody, Event n\xb0-1\n";
    std::string quietLog;
    for (const std::string locale : {"C.UTF-8", "C"})
        for (const bool verbose : {false, true})
        {
            SCOPED_TRACE(locale + (verbose ? " verbose" : ""));
            std::vector<std::string> arguments = {root / "game", "--frames", "2", "--log", root / "run.log"};
            if (verbose)
                arguments.push_back("--verbose");
            const ProcessResult run = Run(arguments, {"LC_ALL=" + locale});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const std::string log = ReadFile(root / "run.log");
            EXPECT_EQ(log.rfind("Orvane - ", 0), 0u) << log;
            EXPECT_NE(log.find("Chargement : Chargement de la sc\xe8ne termin\xe9\n"), std::string::npos) << log;
            const std::string shown = verbose ? log : problems;
            EXPECT_EQ(run.out, locale == "C" ? shown : Latin1ToUtf8(shown));
            // Quiet or not, the log file holds the same lines in the same order.
            EXPECT_TRUE(!verbose || log == quietLog) << log;
            quietLog = log;
        }
}

// A game that never ends stops at the run's bound, with a code of its own and its dump written;
// --frames says how long a run lasts and ends it with 0.
TEST_F(RunTool, AGameThatNeverEndsStopsAtTheBound)
{
    WriteHelloFolder(root / "game", inputGame);
    const struct
    {
        std::vector<std::string> arguments;
        int exitCode;
        const char* frames;
    } cases[] = {
        {{"--max-frames", "50"}, 4, "50"},
        {{"--max-frames", "50", "--frames", "30"}, 0, "30"},
        {{"--max-frames", "50", "--frames", "80"}, 4, "50"},
        // An hour of game time, by default: 60 frames of a minute each.
        {{"--frame-time", "60"}, 4, "60"},
        {{"--frame-time", "60", "--frames", "70"}, 0, "70"},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> arguments = {root / "game", "--dump", root / "end.json"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult run = Run(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(SceneNumber(ReadFile(root / "end.json"), "frames"), std::stod(c.frames)) << c.frames;
        EXPECT_EQ(run.err.find("the run stops, with code 4") != std::string::npos, c.exitCode == 4) << run.err;
    }
}

// --saves starts a run with a folder's files, subfolders included; --keep-saves writes the run's
// files out at the end, the package the run made of the game folder left out.
TEST_F(RunTool, SavesAreSeededFromAFolderAndKept)
{
    WriteHelloFolder(root / "game", HelloWithEvents(saveAndCount));
    ASSERT_EQ(Run({root / "game", "--frames", "1", "--keep-saves", "../first"}).exitCode, 0);
    fs::create_directories(root / "first/slots");
    WriteFile(root / "first/slots/two.txt", "kept as it was");
    const ProcessResult second = Run({root / "game", "--frames", "1", "--saves", "../first", "--keep-saves",
                                      "../second", "--dump", root / "a.json"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(SceneNumber(ReadFile(root / "a.json"), "count"), 2);
    EXPECT_NE(ReadFile(root / "second/sauvegarde.xml").find("2"), std::string::npos);
    EXPECT_EQ(ReadFile(root / "second/slots/two.txt"), "kept as it was");
    EXPECT_FALSE(fs::exists(root / "second/gam.eov"));
    EXPECT_NE(ReadFile(root / "first/sauvegarde.xml").find("1"), std::string::npos);

    WriteFile(root / "first/gam.eov", "");
    const ProcessResult package = Run({root / "game", "--frames", "1", "--saves", root / "first"});
    EXPECT_EQ(package.exitCode, 1);
    EXPECT_EQ(package.err,
              "orvane-run: " + root / "first/gam.eov" + ": a save cannot take the place of the game's package\n");
    const ProcessResult missing = Run({root / "game", "--frames", "1", "--saves", root / "none"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "orvane-run: " + root / "none" + ": no such folder, to take the saves from\n");
}
