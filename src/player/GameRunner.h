#ifndef ORVANE_PLAYER_GAMERUNNER_H
#define ORVANE_PLAYER_GAMERUNNER_H

#include "events/EventsEngine.h"
#include "player/SceneLoop.h"
#include "runtime/RuntimeScene.h"

#include <memory>

class Game;
class ImageManager;
class SceneWindow;
struct InstructionTable;

// Plays a game in a window, one frame at a time, one scene after the other. What outlives the
// scenes is kept here or given: the window (with its full-screen state), its input state, the
// game's variables and the events engine. A scene change builds a fresh runtime scene on them, so
// that nothing else of the previous scene survives.
class GameRunner : public SceneRunner
{
public:
    GameRunner(SceneWindow& window, const Game& game, const ImageManager& images, const InstructionTable& instructions);

    int RenderAndStep(unsigned steps) override { return scene.RenderAndStep(steps); }
    bool IsRunning() override { return scene.running; }
    void SetRunning(bool running) override { scene.running = running; }
    void StopMusic() override { RuntimeScene::StopMusic(); }
    // Replaces the current scene by the scene of that index, loaded; false for an index that names
    // no scene (the current one then plays on).
    bool LoadScene(int index) override;
    const std::string& SceneName() const override { return scene.name; }

    const RuntimeScene& CurrentScene() const { return scene; }

private:
    // A scene on what outlives the scenes, not loaded yet.
    RuntimeScene FreshScene();

    SceneWindow& window;
    const Game& game;
    const ImageManager& images;
    std::shared_ptr<InputState> input;
    EventsEngine events;
    std::shared_ptr<ListVariable> gameVariables;
    RuntimeScene scene;
};

#endif
