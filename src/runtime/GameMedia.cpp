/*
 * Points the game's loader at its media folder and package.
 */
#include "runtime/GameMedia.h"

GameMedia::GameMedia(const std::string& packageFile, const std::string& mediaFolder)
{
    loader.SetMediaFolder(mediaFolder);
    if (!packageFile.empty())
        loader.SetExeOV(packageFile);
}
