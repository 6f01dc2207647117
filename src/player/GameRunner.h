#ifndef ORVANE_PLAYER_GAMERUNNER_H
#define ORVANE_PLAYER_GAMERUNNER_H

#include "events/EventsEngine.h"
#include "player/SceneLoop.h"
#include "runtime/RuntimeScene.h"

#include <memory>
#include <string>
#include <vector>

class Game;
class GameMedia;
class ImageManager;
class SceneDialogs;
class SceneWindow;
struct InstructionTable;

// Plays a game in a window, one frame at a time, one scene after the other. What outlives the
// scenes is kept here or given: the window (with its full-screen state), its input state, the
// game's media and variables and the events engine. A scene change builds a fresh runtime scene
// on them, so that nothing else of the previous scene survives.
class GameRunner : public SceneRunner
{
public:
    GameRunner(SceneWindow& window, const Game& game, const ImageManager& images, GameMedia& media,
               const InstructionTable& instructions);

    FrameResult RenderAndStep(unsigned steps) override;
    bool IsRunning() override { return scene.running; }
    void SetRunning(bool running) override { scene.running = running; }
    void StopMusic() override { scene.StopMusic(); }
    // Replaces the current scene by the scene of that index, loaded; false for an index that names
    // no scene (the current one then plays on).
    bool LoadScene(int index) override;
    const std::string& SceneName() const override { return scene.name; }

    const RuntimeScene& CurrentScene() const { return scene; }
    RuntimeScene& CurrentScene() { return scene; }
    // The index of the scene loaded last; -1 before the first.
    int SceneIndex() const { return sceneIndex; }
    // Who answers the dialogs of the scenes loaded from now on; null for the dialog windows.
    void SetDialogs(SceneDialogs* answerer) { dialogs = answerer; }

    // The time the last frame played measured, before the time scale (its realElapsedTime), also
    // when that frame changed scenes.
    float LastFrameTime() const { return lastFrameTime; }

    // The errors of a scene that ended, kept for the end of the run.
    struct EndedScene
    {
        std::string name;
        ErrorReport errors;
    };
    // The scenes that ended with errors, in order; past ErrorReport::maxKeptErrors errors in all
    // the later ones are not kept.
    const std::vector<EndedScene>& EndedScenesErrors() const { return endedScenesErrors; }

private:
    // A scene on what outlives the scenes, not loaded yet.
    RuntimeScene FreshScene();

    SceneWindow& window;
    const Game& game;
    const ImageManager& images;
    GameMedia& media;
    std::shared_ptr<InputState> input;
    EventsEngine events;
    std::shared_ptr<ListVariable> gameVariables;
    SceneDialogs* dialogs = nullptr;
    int sceneIndex = -1;
    RuntimeScene scene;
    float lastFrameTime = 0;
    std::vector<EndedScene> endedScenesErrors;
    std::size_t endedErrorCount = 0;
};

#endif
