#include "e2e/Process.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
const std::string playScript = std::string(ORVANE_SOURCE_DIR) + "/scripts/play";

// Everything refused is refused before the script sets anything up, with a message saying why. The
// folder is taken from where the script is called: examples/hello exists beside the script, not
// in the temporary folder.
TEST(PlayScript, RefusesWhatIsNotAGameFolderBeforeMakingAnything)
{
    TempDirectory root;
    WriteFile(root / "gam.eov", "a package");
    std::filesystem::create_directory(root / "empty");
    struct Case
    {
        std::string argument;
        std::string message;
    };
    const Case cases[] = {
        {"examples/hello", "scripts/play: no folder examples/hello\n"},
        {"gam.eov",
         "scripts/play: gam.eov is a file, not a game folder (to play a package: build/bin/orvane gam.eov)\n"},
        {"empty", "scripts/play: empty holds no game.xml: not a game folder\n"},
    };
    for (const Case& c : cases)
    {
        const ProcessResult run = RunProcess({"/bin/bash", playScript, c.argument}, root.Path());
        EXPECT_EQ(run.exitCode, 2) << c.argument;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
    const ProcessResult help = RunProcess({"/bin/bash", playScript, "--help"}, root.Path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: scripts/play [GAME_FOLDER]\n", 0), 0u) << help.out;
}
} // namespace
