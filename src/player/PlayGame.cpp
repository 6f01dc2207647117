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
                   NextGame& next)
{
    const int firstScene = hooks.StartScene(loaded.game, reload ? reload->scene : -1);
    const std::unique_ptr<SceneWindow> window = hooks.MakeWindow(gameWindow, loaded.game);
    GameRunner runner(*window, loaded.game, loaded.images, GetInstructionTable());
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
            next = {ReadGameFrom(packageFileName), runner.SceneIndex(), nullptr};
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
int PlayInGameWindow(PlayHooks& hooks, std::unique_ptr<LoadedGame> loaded)
{
    sf::RenderWindow gameWindow;
    OpenGameWindow(gameWindow, loaded->game);
    NextGame next;
    int code = PlayLoadedGame(hooks, gameWindow, *loaded, nullptr, next);
    while (next.loaded)
    {
        // Sounds and fonts load anew from the game read anew, not from what the last one kept.
        ReleaseGameMedia();
        NextGame reload = std::move(next);
        next = NextGame();
        loaded = std::move(reload.loaded);
        FitGameWindow(gameWindow, loaded->game);
        code = PlayLoadedGame(hooks, gameWindow, *loaded, &reload, next);
    }
    return code;
}
} // namespace

int PlayGame(PlayHooks& hooks)
{
    if (!XDisplayOpens())
    {
        EcrireLog("Erreur X", "Aucun écran n'a pu être ouvert : le jeu ne peut pas s'afficher."_latin1);
        return 1;
    }
    // The loader lives until the program ends; a missing package sends every lookup to disk.
    RessourcesLoader& loader = *RessourcesLoader::GetInstance();
    loader.SetExeOV(packageFileName);
    // A save of the game can never replace the game.
    for (const char* gameFile : {packageFileName, srcEntryName, loadingScreenEntryName})
        storage::ReserveFromSaves(gameFile);
    auto loaded = std::make_unique<LoadedGame>();
    loaded->source = loader.LoadPlainText(srcEntryName);
    OpenSaveLoadingScreen(loaded->game.loadingScreen).OpenFromString(loader.LoadPlainText(loadingScreenEntryName));
    sf::RenderWindow loadingWindow;
    OpenLoadingWindow(loadingWindow, loaded->game.loadingScreen);

    if (!ReadGame(loaded->source, loaded->game))
        return 1;
    loaded->images.LoadImagesFromFile(loaded->game);
    CloseLoadingWindow(loadingWindow);

    const int code = PlayInGameWindow(hooks, std::move(loaded));
    ReleaseGameMedia();
    return code;
}
