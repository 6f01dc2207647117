#include "player/GameRunner.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "model/Game.h"
#include "player/XErrors.h"

GameRunner::GameRunner(sf::RenderWindow& window_, const Game& game_, const ImageManager& images_,
                       const InstructionTable& instructions)
    : window(window_), game(game_), images(images_), gameWindow(window_, game_, std::make_shared<InputState>()),
      events(instructions), gameVariables(std::make_shared<ListVariable>()), scene(FreshScene())
{
}

RuntimeScene GameRunner::FreshScene()
{
    RuntimeScene fresh(&window, &game, gameWindow.Input());
    fresh.gameVariables = gameVariables;
    fresh.sceneWindow = &gameWindow;
    fresh.eventsRunner = &events;
    return fresh;
}

bool GameRunner::IsRunning()
{
    // Such a window sends no close event: the game would play on, unseen, for ever.
    if (scene.running && WindowWasDestroyed(window.getSystemHandle()))
    {
        EcrireLog("Affichage", "La fenêtre du jeu a été détruite : fin du jeu"_latin1);
        scene.running = false;
    }
    return scene.running;
}

bool GameRunner::LoadScene(int index)
{
    if (index < 0 || index >= static_cast<int>(game.scenes.size()))
        return false;
    scene = FreshScene();
    return scene.LoadFromScene(game.scenes[index], game, images);
}
