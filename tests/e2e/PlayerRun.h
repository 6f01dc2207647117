#ifndef ORVANE_TESTS_E2E_PLAYERRUN_H
#define ORVANE_TESTS_E2E_PLAYERRUN_H

// The real player binary playing small games made from the hello example: their events are written
// as XML, packed, and played from a folder of their own.

#include "e2e/Process.h"
#include "player/Packager.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

inline const std::string hello = std::string(ORVANE_SOURCE_DIR) + "/examples/hello";

// A condition or action; `inverted` only means something to a condition.
inline std::string InstructionXml(const std::string& kind, const std::string& type,
                                  const std::vector<std::string>& parameters, bool inverted = false)
{
    std::string xml =
        "<" + kind + "><Type value=\"" + type + "\" Contraire=\"" + (inverted ? "true" : "false") + "\" />";
    for (const std::string& parameter : parameters)
        xml += "<Parametre value=\"" + parameter + "\" />";
    return xml + "</" + kind + ">";
}

inline std::string StandardEvent(const std::string& conditions, const std::string& actions)
{
    return "<Event><Type value=\"AND\" /><Conditions>" + conditions + "</Conditions><Actions>" + actions +
           "</Actions></Event>";
}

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

    // The hello game with its scene's events replaced.
    static std::string HelloWithEvents(const std::string& events)
    {
        std::string description = ReadFile(hello + "/game.xml");
        const std::string noEvents = "<Events />";
        description.replace(description.find(noEvents), noEvents.size(), events);
        return description;
    }

    // A copy of the hello folder holding this description.
    std::string WriteGameFolder(const std::string& description)
    {
        const std::string folder = root / "source";
        std::filesystem::create_directories(folder);
        for (const auto& file : std::filesystem::directory_iterator(hello))
            std::filesystem::copy_file(file.path(), folder + "/" + file.path().filename().string());
        WriteFile(folder + "/game.xml", description);
        return folder;
    }

    std::string PackageOf(const std::string& description)
    {
        const std::string folder = WriteGameFolder(description);
        std::string error;
        EXPECT_TRUE(PackGame(folder, root / "packed.eov", error)) << error;
        std::filesystem::remove_all(folder);
        return ReadFile(root / "packed.eov");
    }

    TempDirectory root;
};

#endif
