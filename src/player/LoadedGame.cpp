#include "player/LoadedGame.h"

#include "package/GamePackage.h"
#include "player/StartUp.h"

std::unique_ptr<LoadedGame> ReadGameFrom(const std::string& packageFile)
{
    auto loaded = std::make_unique<LoadedGame>(packageFile);
    if (!ReadGame(loaded->media.loader.LoadPlainText(srcEntryName), loaded->game))
        return nullptr;
    loaded->images.LoadImagesFromFile(loaded->game);
    return loaded;
}
