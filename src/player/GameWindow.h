#ifndef ORVANE_PLAYER_GAMEWINDOW_H
#define ORVANE_PLAYER_GAMEWINDOW_H

#include "player/SceneLoop.h"
#include "runtime/RuntimeScene.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>
#include <string>

class Game;
class ImageManager;

// What the window shows for a game's title (Latin-1 bytes); every title given to a window goes
// through it.
sf::String WindowTitle(const std::string& latin1Title);

// Opens the game window: the game's size, no title yet, a close button only, the game's frame-rate
// limit and vertical synchronisation.
void OpenGameWindow(sf::RenderWindow& window, const Game& game);

// Makes the scene's window anew, full screen or as a window as the game's fullScreen flag says,
// with the scene's title, the game's size and frame-rate limit, and no vertical synchronisation.
// Textures, fonts, the layers' cameras and the cursor's visibility outlive it; keys held count as
// released. When the screen offers no full-screen mode the window stays as it is.
void RecreateGameWindow(RuntimeScene& scene);

// The scene loop's view of the runtime scene: a scene change builds a fresh runtime scene on the
// same window and game, so nothing of the previous scene survives.
class RuntimeSceneRunner : public SceneRunner
{
public:
    RuntimeSceneRunner(sf::RenderWindow& window, Game& game, const ImageManager& imageManager);

    int RenderAndStep(unsigned steps) override { return scene.RenderAndStep(steps); }
    // False too once another client destroyed the window.
    bool IsRunning() override;
    void SetRunning(bool running) override { scene.running = running; }
    void StopMusic() override { RuntimeScene::StopMusic(); }
    bool LoadScene(int index) override;
    const std::string& SceneName() const override { return scene.name; }

    const RuntimeScene& GetScene() const { return scene; }

private:
    sf::RenderWindow& window;
    Game& game;
    const ImageManager& imageManager;
    std::shared_ptr<InputState> input; // the window's: keys held go on counting across scene changes
    RuntimeScene scene;
};

#endif
