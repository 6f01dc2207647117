#ifndef ORVANE_PLAYER_SCENELOOP_H
#define ORVANE_PLAYER_SCENELOOP_H

#include "runtime/FrameResult.h"

#include <functional>
#include <string>

// The player's exit code when the memory ran out during a frame or a scene change.
constexpr int outOfMemoryExitCode = 3;

// The scene being played, as the scene loop drives it.
class SceneRunner
{
public:
    virtual ~SceneRunner() = default;

    // Plays up to `steps` frames, stopping at the first that does not ask to go on.
    virtual FrameResult RenderAndStep(unsigned steps) = 0;
    // False once the window was closed or the game ended.
    virtual bool IsRunning() = 0;
    virtual void SetRunning(bool running) = 0;
    virtual void StopMusic() = 0;
    // Replaces the current scene by a fresh one on the same window and game, loaded with the scene
    // of that index; false when the loading reported a failure (the scene still plays).
    virtual bool LoadScene(int index) = 0;
    virtual const std::string& SceneName() const = 0;
};

// Loads the scene the game starts with into the runner, saying so when that fails: the game's
// first scene, or the one of that index where a tool starts the game.
void LoadFirstScene(SceneRunner& scene, int index = 0);

// Plays one frame, then ends the game or switches scenes when the frame asks.
void PlayFrame(SceneRunner& scene);

// What a caller does around each frame: before it (false plays no frame this time), and after it.
struct FrameHooks
{
    std::function<bool()> beforeFrame;
    std::function<void()> afterFrame;
};

// Plays frames until the game ends or its window is closed, switching scenes when a frame asks;
// returns the player's exit code. When the memory runs out the game stops there: the log says so,
// naming the scene, and the code is outOfMemoryExitCode. Saves are whole files already, and the
// caller's windows close as it returns.
int PlayScenes(SceneRunner& scene, const FrameHooks& hooks = {});

#endif
