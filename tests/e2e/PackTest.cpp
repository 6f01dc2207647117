#include "e2e/Process.h"
#include "player/GameDescriptionCodec.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
const std::string hello = std::string(ORVANE_SOURCE_DIR) + "/examples/hello";

class PackRun : public testing::Test
{
protected:
    ProcessResult Pack(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), ORVANE_PACK_BIN);
        return RunProcess(arguments, root.Path().string());
    }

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

    EXPECT_EQ(FilesIn(root / "out"), FilesIn(hello));
    for (const std::string& name : FilesIn(hello))
        EXPECT_EQ(ReadFile(root / ("out/" + name)), ReadFile(hello + "/" + name)) << name;
}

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
    long size = 0, offset = 0, expectedOffset = 12 + 4 * 1032;
    while (lines >> name >> size >> offset)
    {
        names.push_back(name);
        EXPECT_EQ(offset, expectedOffset) << name;
        expectedOffset += size;
        if (name == "loadingscreen")
            EXPECT_EQ(size, static_cast<long>(fs::file_size(hello + "/loadingscreen.xml")));
        else if (name != "src")
            EXPECT_EQ(size, static_cast<long>(fs::file_size(hello + "/" + name)));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"src", "loadingscreen", "ball.png", "vide.png"}));
    EXPECT_EQ(static_cast<long>(fs::file_size(root / "gam.eov")), expectedOffset);
}

TEST_F(PackRun, EncodePrintsTheSrcText)
{
    const ProcessResult encode = Pack({"--encode", hello + "/game.xml"});
    ASSERT_EQ(encode.exitCode, 0);
    std::string xml, error;
    ASSERT_TRUE(DecodeGameDescription(encode.out, xml, error)) << error;
    EXPECT_EQ(xml, ReadFile(hello + "/game.xml"));
}

TEST_F(PackRun, UsageErrorsAreExplained)
{
    const std::vector<std::vector<std::string>> wrong = {{},
                                                         {"--list"},
                                                         {"--extract", "a.eov"},
                                                         {hello, "-x", "out.eov"},
                                                         {hello, "out.eov"},
                                                         {"--bogus", "x"},
                                                         {"-o", "out.eov", hello}};
    for (const auto& arguments : wrong)
    {
        const ProcessResult run = Pack(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
    const ProcessResult help = Pack({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--extract FILE.eov DIR"), std::string::npos);
}

TEST_F(PackRun, FailedPackLeavesTheOutputUntouched)
{
    fs::create_directories(root / "out");
    WriteFile(root / "out/gam.eov", "previous package");
    fs::create_directories(root / "noxml");
    fs::create_directories(root / "clash");
    WriteFile(root / "clash/game.xml", "<Game />");
    WriteFile(root / "clash/src", "a file that would shadow the description");

    for (const char* folder : {"noxml", "clash", "missing"})
    {
        const ProcessResult run = Pack({root / folder, "-o", root / "out/gam.eov"});
        EXPECT_EQ(run.exitCode, 1) << folder;
        EXPECT_EQ(run.err.rfind("orvane-pack: ", 0), 0u) << run.err;
        EXPECT_EQ(ReadFile(root / "out/gam.eov"), "previous package");
        EXPECT_EQ(FilesIn(root / "out"), std::set<std::string>{"gam.eov"});
    }
    const ProcessResult unwritable = Pack({hello, "-o", root / "no/such/folder/gam.eov"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("could not be written"), std::string::npos);
}

TEST_F(PackRun, ExtractionStaysInsideItsFolder)
{
    for (const std::string name : {"../evil", "sub/evil", "..", ".", ""})
    {
        WriteFile(root / "bad.eov", PackageHeader(2) + PackageEntry("ok", 1, 12) + PackageEntry(name, 1, 12));
        const ProcessResult run = Pack({"--extract", root / "bad.eov", root / "out"});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_NE(run.err.find("is not a plain file name"), std::string::npos) << run.err;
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
    const Case cases[] = {
        {"not a package", "something else entirely", "is not an Orvane package"},
        {"bytes past the end", PackageHeader(1) + PackageEntry("x", 100, 1000), "are not inside the package"},
        {"two entries for game.xml", PackageHeader(2) + PackageEntry("src", 1, 12) + PackageEntry("game.xml", 1, 12),
         "would both be written to game.xml"},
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
    EXPECT_NE(missing.err.find("cannot read the package"), std::string::npos);
}
} // namespace
