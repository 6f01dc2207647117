// scripts/check-includes, which the build runs over src/ and tools/ with the rules of its link
// graph, on small trees that break those rules.
#include "e2e/Process.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
const std::string checkScript = std::string(ORVANE_SOURCE_DIR) + "/scripts/check-includes";

// Two layers, model below runtime, and two tools: a links runtime, b nothing.
class IncludeCheck : public testing::Test
{
protected:
    IncludeCheck()
    {
        for (const char* folder : {"src/model", "src/runtime", "tools/a", "tools/b"})
            std::filesystem::create_directories(root.Path() / folder);
        WriteFile(root / "src/model/Object.h", "#include \"model/Point.h\"\n#include <vector>\n");
        WriteFile(root / "src/runtime/Scene.cpp", "#include \"runtime/Scene.h\"\n#include \"model/Object.h\"\n");
        WriteFile(root / "tools/a/main.cpp", "#include \"a/Command.h\"\n#include \"runtime/Scene.h\"\n");
        WriteFile(root / "tools/b/Own.cpp", "#include \"Own.h\"\n");
    }

    ProcessResult Check()
    {
        return RunProcess({"/bin/bash", checkScript, root.Path().string(), "src/model=", "src/runtime=model",
                           "tools/a=runtime,model", "tools/b="},
                          root.Path());
    }

    TempDirectory root;
};

TEST_F(IncludeCheck, IncludesOfLinkedFoldersPass)
{
    const ProcessResult run = Check();
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(IncludeCheck, AnUpwardIncludeOrAnotherToolsHeaderFailsNamingTheLine)
{
    WriteFile(root / "src/model/Object.h", "#include <vector>\n  #  include \"runtime/Scene.h\"\n");
    WriteFile(root / "tools/a/main.cpp", "#include \"b/Own.h\"\n");
    const ProcessResult run = Check();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "src/model/Object.h:2: model may not include runtime/Scene.h: src/model links no other folder\n"
                       "tools/a/main.cpp:1: a may not include b/Own.h: tools/a links runtime,model\n");
}
} // namespace
