#include "player/LoadedGame.h"

#include "instructions/StorageFile.h"
#include "package/GamePackage.h"
#include "package/RessourcesLoader.h"
#include "player/StartUp.h"
#include "runtime/FontManager.h"
#include "runtime/Playback.h"
#include "runtime/SoundManager.h"

std::unique_ptr<LoadedGame> ReadGameFrom(const std::string& packageFile)
{
    RessourcesLoader& loader = *RessourcesLoader::GetInstance();
    loader.SetExeOV(packageFile);
    storage::ReserveFromSaves(packageFile);
    auto loaded = std::make_unique<LoadedGame>();
    loaded->source = loader.LoadPlainText(srcEntryName);
    if (!ReadGame(loaded->source, loaded->game))
        return nullptr;
    loaded->images.LoadImagesFromFile(loaded->game);
    return loaded;
}

void ReleaseGameMedia()
{
    PauseAudioDevice();
    SoundManager::DestroySingleton();
    ResumeAudioDevice();
    FontManager::DestroySingleton();
}
