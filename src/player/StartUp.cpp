/*
 * Derives the player's directory from its start path and makes it current, then turns the encoded
 * game text into a filled Game. Directory failures come back through an error code or an empty
 * string and leave the working directory alone; a failed decoding prints its message and gives
 * false.
 */
#include "player/StartUp.h"

#include "diagnostics/Latin1.h"
#include "model/Game.h"
#include "model/OpenSaveGame.h"
#include "package/GameDescriptionCodec.h"

#include <filesystem>
#include <iostream>

std::string PlayerDirectory(const std::string& startPath, const std::string& workingDirectory)
{
    if (startPath.empty())
        return {};
    std::string path = startPath;
    if (path[0] != '/')
    {
        if (workingDirectory.empty())
            return {};
        path = workingDirectory + "/" + path;
    }
    // The path holds at least one slash by now, so rfind finds one: "./player" started from
    // "/jeux" gives "/jeux/.", while "/player" leaves an empty string.
    const std::string directory = path.substr(0, path.rfind('/'));
    // A player at the root of the file system.
    return directory.empty() ? "/" : directory;
}

void MoveToPlayerDirectory(const char* startPath)
{
    std::error_code error;
    // current_path fails, for instance, when the path is longer than the platform allows.
    const std::filesystem::path workingDirectory = std::filesystem::current_path(error);
    // An unknown working directory only defeats a relative start path; an absolute one still gives
    // its directory.
    const std::string directory = PlayerDirectory(startPath ? startPath : "", error ? "" : workingDirectory.string());
    // A directory that cannot be entered leaves the current one.
    if (!directory.empty())
        std::filesystem::current_path(directory, error);
}

bool DecodeSrc(const std::string& encodedGame, std::string& gameDescription)
{
    if (encodedGame.empty())
    {
        std::cout << "\nN'a pas pu charger src. Fermeture.\n";
        return false;
    }
    std::string error;
    if (DecodeGameDescription(encodedGame, gameDescription, error))
        return true;
    std::cout << "\nN'a pas pu décoder src ("_latin1 << error << "). Fermeture.\n";
    return false;
}

bool ReadGame(const std::string& encodedGame, Game& game)
{
    std::string gameDescription;
    if (!DecodeSrc(encodedGame, gameDescription))
        return false;
    OpenSaveGame(game).OpenFromString(gameDescription);
    // The number of scenes alone decides success here, and this failure prints nothing.
    return !game.scenes.empty();
}
