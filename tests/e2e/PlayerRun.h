#ifndef ORVANE_TESTS_E2E_PLAYERRUN_H
#define ORVANE_TESTS_E2E_PLAYERRUN_H

// The real player binary playing small games made from the hello example (HelloGame.h), packed and
// played from a folder of their own.

#include "e2e/HelloGame.h"
#include "e2e/Process.h"
#include "package/Packager.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A player placed in root/game, as a symbolic link: it finds its directory from the path it was
// started by, not from where its binary really is.
class PlayerRun : public testing::Test
{
protected:
    PlayerRun()
    {
        std::filesystem::create_directories(root / "game");
        std::filesystem::create_directories(root / "elsewhere");
        std::filesystem::create_symlink(ORVANE_PLAYER_BIN, game("orvane-player"));
    }

    std::string game(const std::string& name) const { return root / ("game/" + name); }

    ProcessResult Play() const { return RunProcess({game("orvane-player")}, root / "elsewhere"); }

    std::string HelloPackage() { return PackageOf(ReadFile(hello + "/game.xml")); }

    // A copy of the hello folder holding this description, and these files.
    std::string WriteGameFolder(const std::string& description, const std::map<std::string, std::string>& files = {})
    {
        const std::string folder = root / "source";
        WriteHelloFolder(folder, description);
        for (const auto& [name, bytes] : files)
            WriteFile(folder + "/" + name, bytes);
        return folder;
    }

    std::string PackageOf(const std::string& description, const std::map<std::string, std::string>& files = {})
    {
        const std::string folder = WriteGameFolder(description, files);
        std::string error;
        EXPECT_TRUE(PackGame(folder, root / "packed.eov", error)) << error;
        std::filesystem::remove_all(folder);
        return ReadFile(root / "packed.eov");
    }

    TempDirectory root;
};

#endif
