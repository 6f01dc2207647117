#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "model/Game.h"
#include "model/OpenSaveLoadingScreen.h"
#include "player/LoadingWindow.h"
#include "player/RessourcesLoader.h"
#include "player/StartUp.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

// Everything the run owns is a local of main, declared in the order it is built, so that every
// way out destroys it in the reverse order; the "Main" sample closes after all of it.
int main(int argc, char* argv[])
{
    ProfileSample mainSample("Main");
    InitLog();
    MoveToPlayerDirectory(argc > 0 ? argv[0] : nullptr);

    // The loader lives until the program ends; a missing package sends every lookup to disk.
    RessourcesLoader& loader = *RessourcesLoader::GetInstance();
    loader.SetExeOV(packageFileName);
    const std::string encodedGame = loader.LoadPlainText(srcEntryName);

    Game game;
    OpenSaveLoadingScreen(game.loadingScreen).OpenFromString(loader.LoadPlainText(loadingScreenEntryName));
    sf::RenderWindow loadingWindow;
    OpenLoadingWindow(loadingWindow, game.loadingScreen);

    std::string gameDescription;
    if (!DecodeSrc(encodedGame, gameDescription))
        return 1;

    // Reading gameDescription into the game comes here, then: no scene ends with code 1; the
    // images are loaded and the loading window closed (CloseLoadingWindow); the game window opens,
    // LoadFirstScene and PlayScenes play it; the sound and font managers are destroyed; code 0.
    // Until the reader is connected the game has no scene.
    return 1;
}
