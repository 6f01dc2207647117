#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "instructions/AllInstructions.h"
#include "model/Game.h"
#include "model/OpenSaveLoadingScreen.h"
#include "package/GamePackage.h"
#include "package/RessourcesLoader.h"
#include "player/GameRunner.h"
#include "player/GameWindow.h"
#include "player/LoadingWindow.h"
#include "player/StartUp.h"
#include "player/XErrors.h"
#include "runtime/FontManager.h"
#include "runtime/ImageManager.h"
#include "runtime/SoundManager.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

// Everything the run owns is a local of main, declared in the order it is built, so that every
// way out destroys it in the reverse order; the "Main" sample closes after all of it. Whatever the
// log still holds is written when main returns.
int main(int argc, char* argv[])
{
    BufferLog();
    ProfileSample mainSample("Main");
    InitLog();
    LogXErrorsInsteadOfExiting();
    MoveToPlayerDirectory(argc > 0 ? argv[0] : nullptr);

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

    sf::RenderWindow gameWindow;
    OpenGameWindow(gameWindow, game);
    GameWindow window(gameWindow, game);
    GameRunner runner(window, game, imageManager, GetInstructionTable());
    LoadFirstScene(runner);
    // The first scene's title stays the window's title for the whole run.
    gameWindow.setTitle(WindowTitle(runner.CurrentScene().title));
    gameWindow.setActive(true);
    const int code = PlayScenes(runner);

    SoundManager::DestroySingleton();
    FontManager::DestroySingleton();
    return code;
}
