/*
 * Builds a playable game from a package in one go: the description text, then the model read from
 * it, then the images, which need that model.
 */
#include "player/LoadedGame.h"

#include "instructions/StorageFile.h"
#include "package/GamePackage.h"
#include "player/StartUp.h"

std::unique_ptr<LoadedGame> ReadGameFrom(const std::string& packageFile, const std::string& mediaFolder)
{
    storage::ReserveFromSaves(packageFile);
    auto loaded = std::make_unique<LoadedGame>(packageFile, mediaFolder);
    loaded->source = loaded->media.loader.LoadPlainText(srcEntryName);
    if (!ReadGame(loaded->source, loaded->game))
        return nullptr;
    loaded->images.LoadImagesFromFile(loaded->game);
    return loaded;
}
