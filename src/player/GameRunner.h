#ifndef ORVANE_PLAYER_GAMERUNNER_H
#define ORVANE_PLAYER_GAMERUNNER_H

#include "events/EventsEngine.h"
#include "player/GameWindow.h"
#include "player/SceneLoop.h"
#include "runtime/RuntimeScene.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>

class Game;
class ImageManager;
struct InstructionTable;

// Plays a game in its window, one frame at a time, one scene after the other. What outlives the
// scenes is kept here: the window (its input state and full-screen state), the game's variables
// and the events engine. A scene change builds a fresh runtime scene on them, so that nothing else
// of the previous scene survives.
class GameRunner : public SceneRunner
{
public:
    GameRunner(sf::RenderWindow& window, const Game& game, const ImageManager& images,
               const InstructionTable& instructions);

    int RenderAndStep(unsigned steps) override { return scene.RenderAndStep(steps); }
    // False too once another client destroyed the window.
    bool IsRunning() override;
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

    sf::RenderWindow& window;
    const Game& game;
    const ImageManager& images;
    GameWindow gameWindow;
    EventsEngine events;
    std::shared_ptr<ListVariable> gameVariables;
    RuntimeScene scene;
};

#endif
