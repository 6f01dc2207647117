/*
 * Runs the packing tool as a separate process and judges it by its exit code, its two output
 * streams and the files it leaves on disk. The tests share one fixture, whose helper puts the
 * tool's path before the arguments and runs it in the test's own temporary folder. Packing tests
 * start from the hello example, or from a folder made or copied there, and then list or extract
 * the result to compare it with its source. The refusal tests write package bytes by hand to reach
 * entries that packing a folder would not give. Exit code 1 stands for a refused or failed job, 2
 * for wrong usage.
 */
#include "e2e/Process.h"
#include "package/GameDescriptionCodec.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// The tests pack this folder where it stands and leave it as it is: one that needs another game
// copies it into its temporary folder and changes the copy.
const std::string hello = std::string(ORVANE_SOURCE_DIR) + "/examples/hello";

// GoogleTest makes a new fixture for each test, and so a new root: names such as gam.eov come back
// from test to test without one seeing another's package.
class PackRun : public testing::Test
{
protected:
    // The arguments are taken by value because the tool's path is inserted in front: {"--list",
    // "a.eov"} runs as the tool, --list, a.eov. Relative names are looked up in root, where the
    // process runs.
    ProcessResult Pack(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), ORVANE_PACK_BIN);
        return RunProcess(arguments, root.Path().string());
    }

    // The names one level down, hidden ones included; a subfolder counts as one name and is not
    // entered. The set takes away the order, which directory_iterator leaves open. A directory
    // that does not exist throws, which fails the test.
    std::set<std::string> FilesIn(const std::string& directory) const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.insert(entry.path().filename().string());
        return names;
    }

    TempDirectory root;
};

TEST_F(PackRun, ExtractGivesBackTheGameFolder)
{
    ASSERT_EQ(Pack({hello, "-o", root / "gam.eov"}).exitCode, 0);
    const ProcessResult extract = Pack({"--extract", root / "gam.eov", root / "out"});
    ASSERT_EQ(extract.exitCode, 0) << extract.err;

    // All but the ignore file, which stays out of the package.
    std::set<std::string> files = FilesIn(hello);
    files.erase(".orvaneignore");
    // Comparing whole sets catches a file too many as well as one missing. game.xml and
    // loadingscreen.xml are among them, although the package holds them as src and loadingscreen:
    // extraction has to give their names back.
    EXPECT_EQ(FilesIn(root / "out"), files);
    for (const std::string& name : files)
        EXPECT_EQ(ReadFile(root / ("out/" + name)), ReadFile(hello + "/" + name)) << name;
}

// Each example keeps the files of its CI job out of its package, without a word: its input
// script, its expected dump, its pictures and the ignore file itself.
TEST_F(PackRun, ExamplesLeaveTheirCiFilesOut)
{
    for (const auto& example : fs::directory_iterator(std::string(ORVANE_SOURCE_DIR) + "/examples"))
    {
        const std::string name = example.path().filename().string();
        const std::string game = root / name;
        // The CI files are planted in a copy, so the source tree stays as it is. They go into
        // every example, whether or not it has such files of its own, so each ignore file is put
        // to the test.
        fs::copy(example.path(), game, fs::copy_options::recursive);
        WriteFile(game + "/ci-input.txt", "10 key-down Left\n");
        WriteFile(game + "/ci-dump.json", "{}\n");
        WriteFile(game + "/ci-frame-600.png", ReadFile(game + "/vide.png"));

        const ProcessResult pack = Pack({game, "-o", root / (name + ".eov")});
        ASSERT_EQ(pack.exitCode, 0) << name << ": " << pack.err;
        // Files left out by the ignore file give no warning, and neither does the ignore file
        // itself, although other hidden files do.
        EXPECT_EQ(pack.err, "") << name;
        std::istringstream list(Pack({"--list", root / (name + ".eov")}).out);
        std::set<std::string> entries;
        // The name is what comes before the first tab. On a line without one, find gives npos and
        // the whole line is kept.
        for (std::string line; std::getline(list, line);)
            entries.insert(line.substr(0, line.find('\t')));
        // The two descriptions are packed under these names, so they are put in by hand and their
        // .xml names are skipped below.
        std::set<std::string> expected = {"src", "loadingscreen"};
        // The names come from the example itself, not from the copy, so the planted files cannot
        // slip into what is expected. rfind with position 0 matches at the start alone:
        // ci-dump.json is skipped, magic-ci-.png would not be. FilesIn does not enter subfolders,
        // so this comparison holds for examples whose files all lie at the top.
        for (const std::string& file : FilesIn(example.path().string()))
            if (file.rfind("ci-", 0) != 0 && file[0] != '.' && file != "game.xml" && file != "loadingscreen.xml")
                expected.insert(file);
        EXPECT_EQ(entries, expected) << name;
    }
}

// Nothing that changes from one run to the next, such as the time or the order in which the system
// lists a folder, may reach the package.
TEST_F(PackRun, SameFolderGivesTheSameBytes)
{
    ASSERT_EQ(Pack({hello, "-o", root / "a.eov"}).exitCode, 0);
    ASSERT_EQ(Pack({hello, "-o", root / "b.eov"}).exitCode, 0);
    EXPECT_EQ(ReadFile(root / "a.eov"), ReadFile(root / "b.eov"));
}

TEST_F(PackRun, ListShowsNameSizeAndOffsetInTableOrder)
{
    ASSERT_EQ(Pack({hello, "-o", root / "gam.eov"}).exitCode, 0);
    const ProcessResult list = Pack({"--list", root / "gam.eov"});
    ASSERT_EQ(list.exitCode, 0);

    std::istringstream lines(list.out);
    std::vector<std::string> names;
    std::string name;
    // The contents start after the header of 12 bytes and a table of four entries of 1032 bytes:
    // at 4140. A file more in the hello example moves every offset, so the 4 has to follow it.
    long size = 0, offset = 0, expectedOffset = 12 + 4 * 1032;
    // Reading by whitespace suits the hello example, whose file names hold no space; the loop
    // stops at the end or at the first field that does not parse.
    while (lines >> name >> size >> offset)
    {
        names.push_back(name);
        EXPECT_EQ(offset, expectedOffset) << name;
        // The contents follow one another without a gap: if src had 500 bytes at 4140,
        // loadingscreen would have to start at 4640.
        expectedOffset += size;
        // loadingscreen is stored as it is, so its size is that of its file. The size of src is
        // not checked here, because it holds the encoded description, not the bytes of game.xml.
        if (name == "loadingscreen")
        {
            EXPECT_EQ(size, static_cast<long>(fs::file_size(hello + "/loadingscreen.xml")));
        }
        else if (name != "src")
        {
            EXPECT_EQ(size, static_cast<long>(fs::file_size(hello + "/" + name)));
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"src", "loadingscreen", "ball.png", "vide.png"}));
    // After the loop expectedOffset is the end of the last entry: nothing may follow it in the
    // package.
    EXPECT_EQ(static_cast<long>(fs::file_size(root / "gam.eov")), expectedOffset);
}

TEST_F(PackRun, EncodePrintsTheSrcText)
{
    const ProcessResult encode = Pack({"--encode", hello + "/game.xml"});
    ASSERT_EQ(encode.exitCode, 0);
    std::string xml, error;
    // The text is checked by decoding it again, so the test does not depend on the exact bytes the
    // encoder chooses.
    ASSERT_TRUE(DecodeGameDescription(encode.out, xml, error)) << error;
    EXPECT_EQ(xml, ReadFile(hello + "/game.xml"));
}

TEST_F(PackRun, UsageErrorsAreExplained)
{
    // In order: nothing at all, missing operands, an unknown option, an output without -o, an
    // unknown command, -o without its value, -o twice, options that belong to another command, and
    // two commands at once. a.eov does not exist, and a missing package ends with 1: getting 2
    // shows that the arguments are judged before any file is opened.
    const std::vector<std::vector<std::string>> wrong = {{},
                                                         {"--list"},
                                                         {"--extract", "a.eov"},
                                                         {hello, "-x", "out.eov"},
                                                         {hello, "out.eov"},
                                                         {"--bogus", "x"},
                                                         {hello, "-o"},
                                                         {hello, "-o", "a.eov", "-o", "b.eov"},
                                                         {hello, "-o", "out.eov", "--force"},
                                                         {"--list", "a.eov", "--no-check"},
                                                         {"--list", "a.eov", "--extract", "b.eov"}};
    for (const auto& arguments : wrong)
    {
        const ProcessResult run = Pack(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
    // Nothing given is no mistake to report: the usage alone.
    EXPECT_EQ(Pack({}).err.rfind("Usage:", 0), 0u);
    // Help that was asked for is a success and goes to standard output; after a mistake the usage
    // goes to the error stream and standard output stays empty.
    const ProcessResult help = Pack({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--extract FILE.eov DIR"), std::string::npos);
}

TEST_F(PackRun, OptionsComeInAnyOrder)
{
    ASSERT_EQ(Pack({hello, "-o", root / "a.eov"}).exitCode, 0);
    ASSERT_EQ(Pack({"-o", root / "b.eov", hello}).exitCode, 0);
    // The hello example has no errors, so skipping the check must not change a byte of the
    // package.
    ASSERT_EQ(Pack({"--no-check", "-o", root / "c.eov", hello}).exitCode, 0);
    EXPECT_EQ(ReadFile(root / "b.eov"), ReadFile(root / "a.eov"));
    EXPECT_EQ(ReadFile(root / "c.eov"), ReadFile(root / "a.eov"));
    ASSERT_EQ(Pack({root / "a.eov", "--force", "--extract", root / "out"}).exitCode, 0);
    EXPECT_EQ(ReadFile(root / "out/game.xml"), ReadFile(hello + "/game.xml"));

    const ProcessResult version = Pack({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The same version number stands in the banner PlayerTest.cpp expects: a new version changes
    // both.
    EXPECT_EQ(version.out, "orvane-pack 1.0.3143.15783\n");
}

// Subfolders are packed under their paths and come back on extraction; hidden files and folders
// and symbolic links stay out, each with a warning.
TEST_F(PackRun, SubfoldersRoundTripAndHiddenFilesAndLinksStayOut)
{
    const std::string game = root / "game";
    // Without the recursive option the files directly in the folder are copied, hidden ones too:
    // the ignore file comes along.
    fs::copy(hello, game);
    fs::create_directories(game + "/sprites/deep");
    fs::create_directories(game + "/.git");
    fs::rename(game + "/ball.png", game + "/sprites/ball.png");
    std::string xml = ReadFile(game + "/game.xml");
    // The description has to follow the picture to its new place. The 10 characters replaced are
    // ball.png and its two quotes; if they were not found, replace would throw.
    xml.replace(xml.find("\"ball.png\""), 10, "\"sprites/ball.png\"");
    WriteFile(game + "/game.xml", xml);
    WriteFile(game + "/sprites/deep/level.bin", "level");
    WriteFile(game + "/.notes", "private");
    WriteFile(game + "/.git/HEAD", "private");
    WriteFile(root / "outside.png", "outside");
    // The target exists, so the link is skipped for being a link and not for leading nowhere.
    fs::create_symlink(root / "outside.png", game + "/sprites/link.png");

    const ProcessResult pack = Pack({game, "-o", root / "game.eov"});
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
    // The hidden folder gets a single warning, with no word about the HEAD inside it. The whole
    // text is compared, so the order of the warnings counts too.
    EXPECT_EQ(pack.err, "orvane-pack: warning: skipped the hidden folder .git\n"
                        "orvane-pack: warning: skipped the hidden file .notes\n"
                        "orvane-pack: warning: skipped the symbolic link sprites/link.png\n");
    std::istringstream list(Pack({"--list", root / "game.eov"}).out);
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);)
        names.push_back(line.substr(0, line.find('\t')));
    // The two descriptions come first, then the files sorted by path.
    EXPECT_EQ(names, (std::vector<std::string>{"src", "loadingscreen", "sprites/ball.png", "sprites/deep/level.bin",
                                               "vide.png"}));

    const ProcessResult extract = Pack({"--extract", root / "game.eov", root / "out"});
    ASSERT_EQ(extract.exitCode, 0) << extract.err;
    for (const std::string name : {"game.xml", "loadingscreen.xml", "sprites/ball.png", "sprites/deep/level.bin"})
    {
        EXPECT_EQ(ReadFile(root / ("out/" + name)), ReadFile(game + "/" + name)) << name;
        EXPECT_NE(extract.out.find("wrote " + root / ("out/" + name) + "\n"), std::string::npos) << name;
    }
    EXPECT_FALSE(fs::exists(root / "out/.notes"));
    EXPECT_FALSE(fs::exists(root / "out/sprites/link.png"));
}

TEST_F(PackRun, GameWithErrorsIsRefusedWithItsLine)
{
    const std::string game = root / "game";
    fs::copy(hello, game);
    WriteFile(game + "/game.xml", "<Game>\n<Scenes>\n</Game>\n");
    const ProcessResult refused = Pack({game, "-o", root / "game.eov"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, game +
                               "/game.xml:3: error: malformed XML: Error reading end tag. (column 1); the player "
                               "reads only what comes before\n"
                               "orvane-pack: " +
                               game + " has errors: fix them, or pack anyway with --no-check\n");
    EXPECT_FALSE(fs::exists(root / "game.eov"));
    // The same folder packs once the check is off: the encoder takes text that is not well-formed
    // XML.
    EXPECT_EQ(Pack({game, "-o", root / "game.eov", "--no-check"}).exitCode, 0);
}

TEST_F(PackRun, ExtractionOverwritesOnlyWhenForcedAndNeverThroughALink)
{
    ASSERT_EQ(Pack({hello, "-o", root / "gam.eov"}).exitCode, 0);
    fs::create_directories(root / "out");
    // vide.png is the last of the four entries. A tool that looked at each target just before
    // writing it would have left the three others behind by the time it refused.
    WriteFile(root / "out/vide.png", "kept");
    const ProcessResult refused = Pack({"--extract", root / "gam.eov", root / "out"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "orvane-pack: " + root / "out/vide.png" +
                               " exists already: extract elsewhere, or overwrite with --force\n");
    EXPECT_EQ(ReadFile(root / "out/vide.png"), "kept");
    EXPECT_EQ(FilesIn(root / "out"), std::set<std::string>{"vide.png"}); // nothing written

    ASSERT_EQ(Pack({"--extract", root / "gam.eov", root / "out", "--force"}).exitCode, 0);
    EXPECT_EQ(ReadFile(root / "out/vide.png"), ReadFile(hello + "/vide.png"));

    // A folder of the target that is a link elsewhere is not written through, even when forced.
    const std::string game = root / "game";
    fs::create_directories(game + "/sprites");
    WriteFile(game + "/game.xml", "<Game />");
    WriteFile(game + "/sprites/ball.png", "ball");
    ASSERT_EQ(Pack({game, "-o", root / "game.eov", "--no-check"}).exitCode, 0);
    fs::create_directories(root / "elsewhere");
    fs::create_directories(root / "linked");
    // The link leads to a real folder, so simply opening linked/sprites/ball.png for writing would
    // succeed and put the file in elsewhere.
    fs::create_directory_symlink(root / "elsewhere", root / "linked/sprites");
    const ProcessResult linked = Pack({"--extract", root / "game.eov", root / "linked", "--force"});
    EXPECT_EQ(linked.exitCode, 1);
    // The system's reason after the last colon is left open: the comparison stops before it.
    EXPECT_EQ(linked.err.rfind("orvane-pack: cannot write " + root / "linked/sprites/ball.png" + ": ", 0), 0u)
        << linked.err;
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
}

TEST_F(PackRun, FailedPackLeavesTheOutputUntouched)
{
    fs::create_directories(root / "out");
    WriteFile(root / "out/gam.eov", "previous package");
    fs::create_directories(root / "noxml");
    fs::create_directories(root / "clash");
    WriteFile(root / "clash/game.xml", "<Game />");
    WriteFile(root / "clash/src", "a file that would shadow the description");

    // noxml has no description, clash holds a file with the name the description takes in the
    // package, and missing was never created. With --no-check the refusal has to come from the
    // packing itself.
    for (const char* folder : {"noxml", "clash", "missing"})
    {
        const ProcessResult run = Pack({root / folder, "-o", root / "out/gam.eov", "--no-check"});
        EXPECT_EQ(run.exitCode, 1) << folder;
        EXPECT_EQ(run.err.rfind("orvane-pack: ", 0), 0u) << run.err;
        EXPECT_EQ(ReadFile(root / "out/gam.eov"), "previous package");
        // No half-written or temporary file may stay beside the previous package.
        EXPECT_EQ(FilesIn(root / "out"), std::set<std::string>{"gam.eov"});
    }
    const ProcessResult unwritable = Pack({hello, "-o", root / "no/such/folder/gam.eov"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find(root / "no/such/folder/gam.eov" + " could not be written: No such file or directory"),
              std::string::npos)
        << unwritable.err;
}

TEST_F(PackRun, ExtractionStaysInsideItsFolder)
{
    // These names climb out directly or through a subfolder, start at the root of the file system,
    // or have an empty part, a dot part or no text at all.
    for (const std::string name : {"../evil", "sub/../../evil", "/evil", "sub//evil", "sub/", "..", ".", ""})
    {
        // The good entry comes first, so a tool that wrote while still checking would already have
        // made the folder out. Both entries claim one byte at offset 12, which lies within the
        // file, so the name alone is at fault.
        WriteFile(root / "bad.eov", PackageHeader(2) + PackageEntry("ok", 1, 12) + PackageEntry(name, 1, 12));
        const ProcessResult run = Pack({"--extract", root / "bad.eov", root / "out"});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_NE(run.err.find("is not a path inside the folder"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(root / "out")) << name; // refused before anything is written
        EXPECT_FALSE(fs::exists(root / "evil"));
    }
}

TEST_F(PackRun, ExtractionRefusesWhatItCannotWriteFaithfully)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // In the second case the file has 12 + 1032 = 1044 bytes, while the entry starts at 1000 and
    // would end at 1100. In the third, src is extracted as game.xml and meets an entry of that
    // very name. In the last, sprites would have to be a file and a folder at once.
    const Case cases[] = {
        {"not a package", "something else entirely", "is not an Orvane package"},
        {"bytes past the end", PackageHeader(1) + PackageEntry("x", 100, 1000), "are not inside the package"},
        {"two entries for game.xml", PackageHeader(2) + PackageEntry("src", 1, 12) + PackageEntry("game.xml", 1, 12),
         "would both be written to game.xml"},
        {"a file where a folder is needed",
         PackageHeader(2) + PackageEntry("sprites", 1, 12) + PackageEntry("sprites/ball.png", 1, 12),
         "the entry sprites/ball.png needs a folder where the entry sprites is a file"},
    };
    for (const Case& c : cases)
    {
        WriteFile(root / "bad.eov", c.bytes);
        const ProcessResult run = Pack({"--extract", root / "bad.eov", root / "out"});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.what << ": " << run.err;
    }
    const ProcessResult missing = Pack({"--list", root / "none.eov"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err,
              "orvane-pack: cannot read the package " + root / "none.eov" + ": No such file or directory\n");
}
} // namespace
