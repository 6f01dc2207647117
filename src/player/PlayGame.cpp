#include "player/PlayGame.h"

#include "diagnostics/Log.h"
#include "instructions/AllInstructions.h"
#include "model/Game.h"
#include "model/OpenSaveLoadingScreen.h"
#include "package/GamePackage.h"
#include "package/RessourcesLoader.h"
#include "player/GameRunner.h"
#include "player/GameWindow.h"
#include "player/LoadingWindow.h"
#include "player/StartUp.h"
#include "runtime/FontManager.h"
#include "runtime/ImageManager.h"
#include "runtime/SoundManager.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

std::unique_ptr<SceneWindow> PlayHooks::MakeWindow(sf::RenderWindow& window, const Game& game)
{
    return std::make_unique<GameWindow>(window, game);
}

namespace
{
// Everything a run owns is a local here, declared in the order it is built, so that every way out
// destroys it in the reverse order.
int PlayLoadedGame(PlayHooks& hooks, Game& game, ImageManager& imageManager)
{
    sf::RenderWindow gameWindow;
    OpenGameWindow(gameWindow, game);
    const std::unique_ptr<SceneWindow> window = hooks.MakeWindow(gameWindow, game);
    GameRunner runner(*window, game, imageManager, GetInstructionTable());
    runner.SetDialogs(hooks.Dialogs());
    LoadFirstScene(runner);
    // The first scene's title stays the window's title for the whole run.
    gameWindow.setTitle(WindowTitle(runner.CurrentScene().title));
    gameWindow.setActive(true);
    return PlayScenes(runner, {[&] { return hooks.BeforeFrame(runner); }, [&] { hooks.AfterFrame(runner); }});
}
} // namespace

int PlayGame(PlayHooks& hooks)
{
    // The loader lives until the program ends; a missing package sends every lookup to disk.
    RessourcesLoader& loader = *RessourcesLoader::GetInstance();
    loader.SetExeOV(packageFileName);
    const std::string encodedGame = loader.LoadPlainText(srcEntryName);

    Game game;
    ImageManager imageManager;
    OpenSaveLoadingScreen(game.loadingScreen).OpenFromString(loader.LoadPlainText(loadingScreenEntryName));
    sf::RenderWindow loadingWindow;
    OpenLoadingWindow(loadingWindow, game.loadingScreen);

    if (!ReadGame(encodedGame, game))
        return 1;
    imageManager.LoadImagesFromFile(game);
    CloseLoadingWindow(loadingWindow);

    const int code = PlayLoadedGame(hooks, game, imageManager);
    SoundManager::DestroySingleton();
    FontManager::DestroySingleton();
    return code;
}
