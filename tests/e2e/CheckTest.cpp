/*
 * Runs the built checker as a child process and pins what a caller sees of it: exit code, standard
 * output and standard error. Each test prepares its games in a temporary root, by copying the
 * hello example and then editing or deleting files, so the example is read but not changed. Exit
 * code 0 goes with a game that has nothing to report or warnings alone, 1 with an error or with
 * warnings counted as errors, and 2 with a wrong command line.
 */
#include "e2e/Process.h"
#include "package/GameDescriptionCodec.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
const std::string hello = std::string(ORVANE_SOURCE_DIR) + "/examples/hello";

class CheckRun : public testing::Test
{
protected:
    ProcessResult Check(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), ORVANE_CHECK_BIN);
        return RunProcess(arguments, root.Path().string());
    }

    // A copy of the hello game in a folder of the temporary root.
    std::string CopyOfHello(const std::string& name) const
    {
        // A name can be used once per test: without an overwrite option the copy throws on a file
        // already there.
        fs::copy(hello, root / name, fs::copy_options::recursive);
        return root / name;
    }

    TempDirectory root;
};

TEST_F(CheckRun, AGoodGamePassesSilentlyInEveryForm)
{
    const std::string loose = CopyOfHello("loose");
    // The description moves, encoded, into `src`; with game.xml removed next, the folder holds no
    // plain copy of it.
    WriteFile(loose + "/src", EncodeGameDescription(ReadFile(loose + "/game.xml")));
    fs::remove(loose + "/game.xml");
    ASSERT_EQ(RunProcess({ORVANE_PACK_BIN, hello, "-o", root / "hello.eov"}, root.Path().string()).exitCode, 0);

    for (const std::string& game : {hello, loose, root / "hello.eov"})
    {
        // Counting warnings as errors makes exit code 0 rule out warnings too.
        const ProcessResult run = Check({"--warnings-as-errors", game});
        EXPECT_EQ(run.exitCode, 0) << game << "\n" << run.out;
        EXPECT_EQ(run.out, "") << game;
        EXPECT_EQ(run.err, "") << game;
    }
}

// A warning leaves the exit code at 0 unless warnings count as errors.
TEST_F(CheckRun, WarningsFailOnlyWhenTheyCountAsErrors)
{
    struct Edit
    {
        std::string from;
        std::string to;
        std::string warning;
    };
    const Edit edits[] = {
        {"<Auteur value=\"Orvane\" />", "<Auteur value=\"Orvané\" />", ": warning: the text looks UTF-8-encoded"},
        {"<Events />",
         "<Events><Event><Type value=\"AND\" /><Conditions><Condition><Type value=\"Timer\" loc=\"true\" "
         "Contraire=\"false\" /><Parametre value=\"1\" /><Parametre value=\"spawn\" /></Condition></Conditions>"
         "<Actions /></Event></Events>",
         ": warning: the timer \"spawn\" is tested but no action"},
    };
    int copies = 0;
    for (const Edit& edit : edits)
    {
        // A folder per edit keeps the edits apart, so the second game carries the timer event but
        // not the changed author.
        const std::string game = CopyOfHello("warned" + std::to_string(copies++));
        std::string xml = ReadFile(game + "/game.xml");
        ASSERT_NE(xml.find(edit.from), std::string::npos) << edit.from;
        // The assertion above must come first: replace throws when its position is npos.
        WriteFile(game + "/game.xml", xml.replace(xml.find(edit.from), edit.from.size(), edit.to));
        const ProcessResult warned = Check({game});
        EXPECT_EQ(warned.exitCode, 0) << warned.out;
        EXPECT_NE(warned.out.find(edit.warning), std::string::npos) << warned.out;
        EXPECT_EQ(Check({"--warnings-as-errors", game}).exitCode, 1) << edit.warning;
    }
}

TEST_F(CheckRun, ExitCodeTellsErrorsWarningsAndUsageApart)
{
    const std::string noBlank = CopyOfHello("noblank");
    fs::remove(noBlank + "/vide.png");
    const ProcessResult warned = Check({noBlank});
    EXPECT_EQ(warned.exitCode, 0);
    // rfind from position 0 matches at the very start or not at all.
    EXPECT_EQ(warned.out.rfind(noBlank + "/game.xml:", 0), 0u) << warned.out;
    EXPECT_NE(warned.out.find(": warning: no \"vide.png\" beside the game"), std::string::npos) << warned.out;
    EXPECT_EQ(Check({noBlank, "--warnings-as-errors"}).exitCode, 1);

    const std::string wrong = CopyOfHello("wrong");
    WriteFile(wrong + "/game.xml", "<Game>\n<Scenes>\n</Game>\n");
    const ProcessResult failed = Check({wrong});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, wrong + "/game.xml:3: error: malformed XML: Error reading end tag. (column 1); the player "
                                  "reads only what comes before\n");

    const ProcessResult missing = Check({root / "none"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, root / "none" + ": error: No such file or directory\n");
    fs::create_directories(root / "empty");
    EXPECT_NE(Check({root / "empty"}).out.find("no game here"), std::string::npos);

    // No game, two games, an unknown option, an option without a game: each is a usage error, told
    // by 2 instead of 1.
    for (const std::vector<std::string>& wrongArguments :
         std::vector<std::vector<std::string>>{{}, {hello, hello}, {"--bogus", hello}, {"--warnings-as-errors"}})
    {
        const ProcessResult usage = Check(wrongArguments);
        EXPECT_EQ(usage.exitCode, 2);
        EXPECT_NE(usage.err.find("Usage:"), std::string::npos);
    }
}
} // namespace
