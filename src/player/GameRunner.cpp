/*
 * Swaps one runtime scene for the next over shared input, media, variables and events engine,
 * keeping what the swap would lose: the ended scenes' errors and the last frame's time.
 */
#include "player/GameRunner.h"

#include "model/Game.h"

GameRunner::GameRunner(SceneWindow& window_, const Game& game_, const ImageManager& images_, GameMedia& media_,
                       const InstructionTable& instructions)
    : window(window_), game(game_), images(images_), media(media_), input(std::make_shared<InputState>()),
      events(instructions), gameVariables(std::make_shared<ListVariable>()), scene(FreshScene())
{
}

RuntimeScene GameRunner::FreshScene()
{
    RuntimeScene fresh(&window, &game, input);
    fresh.media = &media;
    fresh.gameVariables = gameVariables;
    fresh.eventsRunner = &events;
    fresh.dialogs = dialogs;
    return fresh;
}

FrameResult GameRunner::RenderAndStep(unsigned steps)
{
    const FrameResult result = scene.RenderAndStep(steps);
    // Copied out now, since LoadScene replaces the scene that holds it.
    lastFrameTime = scene.realElapsedTime;
    return result;
}

bool GameRunner::LoadScene(int index)
{
    if (index < 0 || index >= static_cast<int>(game.scenes.size()))
        return false;
    // Errors are saved before the assignment below discards them. A scene whose errors would pass
    // the limit is left out whole.
    const std::size_t errorCount = scene.errors.errorMessages.size();
    if (errorCount > 0 && endedErrorCount + errorCount <= ErrorReport::maxKeptErrors)
    {
        endedScenesErrors.push_back({scene.name, scene.errors});
        endedErrorCount += errorCount;
    }
    scene = FreshScene();
    sceneIndex = index;
    return scene.LoadFromScene(game.scenes[index], game, images);
}
