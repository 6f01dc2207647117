#include "player/PlayGame.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "instructions/AllInstructions.h"
#include "instructions/StorageFile.h"
#include "model/OpenSaveLoadingScreen.h"
#include "package/GamePackage.h"
#include "package/RessourcesLoader.h"
#include "player/DesktopWindow.h"
#include "player/GameRunner.h"
#include "player/GameWindow.h"
#include "player/KeptScene.h"
#include "player/LoadedGame.h"
#include "player/LoadingWindow.h"
#include "player/StartUp.h"
#include "player/XErrors.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

std::unique_ptr<SceneWindow> PlayHooks::MakeWindow(sf::RenderWindow& window, const Game& game)
{
    return std::make_unique<GameWindow>(window, game);
}

namespace
{
// A game read anew while another played, the scene that was playing, and what that scene held
// when the hooks let it be kept.
struct NextGame
{
    std::unique_ptr<LoadedGame> loaded;
    int scene = 0;
    std::unique_ptr<KeptScene> kept;
};

// Loads the scene the game starts at; after a reload, with the state of the scene that was playing
// when that is the same scene, unchanged.
void StartScene(PlayHooks& hooks, GameRunner& runner, const LoadedGame& loaded, int index, const NextGame* reload)
{
    LoadFirstScene(runner, index);
    if (!reload)
        return;
    const bool kept = reload->kept && reload->kept->Fits(loaded, index);
    if (kept)
        reload->kept->Restore(runner.CurrentScene());
    hooks.SceneReloaded(runner, kept);
}

// Plays the game from the scene the hooks choose (see PlayHooks::StartScene; after a reload,
// `reload` says which scene was playing and what it held) until it ends, its window is closed, or
// the hooks asked for a reload that read a game, which is then left in `next`. Everything the play
// owns is a local here, declared in the order it is built, so that every way out destroys it in
// the reverse order.
int PlayLoadedGame(PlayHooks& hooks, sf::RenderWindow& gameWindow, LoadedGame& loaded, const NextGame* reload,
                   const std::string& mediaFolder, NextGame& next)
{
    const int firstScene = hooks.StartScene(loaded.game, reload ? reload->scene : -1);
    const std::unique_ptr<SceneWindow> window = hooks.MakeWindow(gameWindow, loaded.game);
    GameRunner runner(*window, loaded.game, loaded.images, loaded.media, GetInstructionTable());
    runner.SetDialogs(hooks.Dialogs());
    StartScene(hooks, runner, loaded,
               firstScene >= 0 && firstScene < static_cast<int>(loaded.game.scenes.size()) ? firstScene : 0, reload);
    // The first scene's title stays the window's title for the whole run.
    SetWindowTitle(gameWindow, loaded.game.scenes.front().title);
    gameWindow.setActive(true);
    const auto beforeFrame = [&]
    {
        if (hooks.ReloadNow(runner))
        {
            next = {ReadGameFrom(packageFileName, mediaFolder), runner.SceneIndex(), nullptr};
            hooks.Reloaded(next.loaded != nullptr);
            if (next.loaded)
            {
                if (hooks.KeepsScene())
                    next.kept = std::make_unique<KeptScene>(runner.CurrentScene(), runner.SceneIndex(), loaded);
                // The game read anew starts as a fresh run would: in a window, in silence.
                if (window->IsFullScreen())
                    window->SetFullScreen(false, "");
                runner.StopMusic();
                runner.SetRunning(false);
                return false;
            }
        }
        return hooks.BeforeFrame(runner);
    };
    return PlayScenes(runner, {beforeFrame, [&] { hooks.AfterFrame(runner); }});
}

// Plays the game in a game window of its own, then every game read anew in the same window.
int PlayInGameWindow(PlayHooks& hooks, std::unique_ptr<LoadedGame> loaded, const std::string& mediaFolder)
{
    sf::RenderWindow gameWindow;
    OpenGameWindow(gameWindow, loaded->game, hooks.ResizableWindow());
    NextGame next;
    int code = PlayLoadedGame(hooks, gameWindow, *loaded, nullptr, mediaFolder, next);
    while (next.loaded)
    {
        // The last game goes with its sounds and fonts: those of the game read anew load anew.
        NextGame reload = std::move(next);
        next = NextGame();
        loaded = std::move(reload.loaded);
        FitGameWindow(gameWindow, loaded->game);
        code = PlayLoadedGame(hooks, gameWindow, *loaded, &reload, mediaFolder, next);
    }
    return code;
}
} // namespace

int PlayGame(PlayHooks& hooks, const std::string& mediaFolder)
{
    if (!XDisplayOpens())
    {
        EcrireLog("Erreur X", "Aucun écran n'a pu être ouvert : le jeu ne peut pas s'afficher."_latin1);
        return 1;
    }
    // A missing package sends every lookup to disk.
    auto loaded = std::make_unique<LoadedGame>(packageFileName, mediaFolder);
    RessourcesLoader& loader = loaded->media.loader;
    // A save of the game can never replace the game.
    for (const char* gameFile : {packageFileName, srcEntryName, loadingScreenEntryName})
        storage::ReserveFromSaves(gameFile);
    loaded->source = loader.LoadPlainText(srcEntryName);

    OpenSaveLoadingScreen(loaded->game.loadingScreen).OpenFromString(loader.LoadPlainText(loadingScreenEntryName));
    sf::RenderWindow loadingWindow;
    OpenLoadingWindow(loadingWindow, loaded->game.loadingScreen, loader);

    if (!ReadGame(loaded->source, loaded->game))
        return 1;
    loaded->images.LoadImagesFromFile(loaded->game);
    CloseLoadingWindow(loadingWindow);

    return PlayInGameWindow(hooks, std::move(loaded), mediaFolder);
}
