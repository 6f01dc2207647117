// scripts/check-links, which the build runs over the folder libraries of src/ and tools/ with the
// links their calls declare, on small libraries that break those links and a README that drifts.
#include "e2e/Process.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
const std::string checkScript = std::string(ORVANE_SOURCE_DIR) + "/scripts/check-links";

// Two layers, model below runtime, and a tool a linking runtime: each a library of one source.
class LinkCheck : public testing::Test
{
protected:
    LinkCheck()
    {
        Library("model", "int Area() { return 4; }\n");
        Library("runtime", "int Area();\nint Speed() { return Area() * 2; }\n");
        Library("a", "int Speed();\nint Area();\nint Run() { return Speed() + Area(); }\n");
        WriteReadme("model");
    }

    // The library of that folder, built from that source by the build's own compiler.
    void Library(const std::string& name, const std::string& source)
    {
        WriteFile(root / (name + ".cpp"), source);
        const ProcessResult compiled = RunProcess({ORVANE_CXX, "-c", name + ".cpp", "-o", name + ".o"}, root.Path());
        ASSERT_EQ(compiled.exitCode, 0) << compiled.err;
        std::filesystem::remove(root / ("lib" + name + ".a"));
        const ProcessResult archived = RunProcess({ORVANE_AR, "rcs", "lib" + name + ".a", name + ".o"}, root.Path());
        ASSERT_EQ(archived.exitCode, 0) << archived.err;
    }

    // The layout table, with those "Links" for runtime and a row for that tool (linking runtime).
    void WriteReadme(const std::string& runtimeLinks, const std::string& tool = "a")
    {
        WriteFile(root / "README.md", "| Folder | What it holds | Links |\n|---|---|---|\n"
                                      "| `src/model/` | records | |\n"
                                      "| `src/runtime/` | the running scene | " +
                                          runtimeLinks + " |\n| `tools/" + tool +
                                          "/` | a tool | runtime |\n| `tests/` | tests | every library |\n");
    }

    ProcessResult Check(const std::string& modelLinks = "")
    {
        const std::string dir = root.Path().string() + "/";
        return RunProcess({"/bin/bash", checkScript, dir + "README.md",
                           "src/model|" + modelLinks + "|" + dir + "libmodel.a",
                           "src/runtime|model|" + dir + "libruntime.a", "tools/a|runtime|" + dir + "liba.a"},
                          root.Path());
    }

    TempDirectory root;
};

TEST_F(LinkCheck, SymbolsOfFoldersLinkedDirectlyOrNotPass)
{
    const ProcessResult run = Check();
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "links: 3 folder libraries take symbols only from the folders they link\n");
}

TEST_F(LinkCheck, ASymbolTakenFromAFolderNotLinkedFailsNamingItAndBothFolders)
{
    Library("model", "int Speed();\nint Area() { return Speed(); }\n");
    const ProcessResult run = Check();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "src/model takes Speed() from src/runtime, which it does not link (it links no other folder)\n");
}

TEST_F(LinkCheck, AReadmeRowThatDiffersFromTheDeclaredLinksFails)
{
    WriteReadme("model, diagnostics");
    ProcessResult run = Check();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, root.Path().string() +
                           "/README.md: the row of src/runtime says it links diagnostics,model; the build declares "
                           "model\n");

    WriteReadme("model", "b"); // tools/a has no row
    run = Check();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              root.Path().string() + "/README.md: no row for tools/a in the layout table (its links: runtime)\n");
}
} // namespace
