// The scene loop's runtime scenes, one after the other in the same game window.
#include "player/GameWindow.h"

#include "model/Game.h"
#include "runtime/ImageManager.h"
#include "runtime/InputEvents.h"

#include <gtest/gtest.h>

TEST(RuntimeSceneRunner, KeysHeldAndFullScreenOutliveAChangeOfScene)
{
    Game game;
    game.scenes.resize(2);
    ImageManager images{[](const std::string&) { return sf::Image(); }};
    sf::RenderWindow window(sf::VideoMode(32, 24), "", sf::Style::Close);
    RuntimeSceneRunner runner(window, game, images);
    testing::internal::CaptureStdout();
    runner.LoadScene(0);
    runner.GetScene().input->OnEvent(KeyEvent(sf::Keyboard::Up));
    game.fullScreen = true;

    runner.LoadScene(1);
    testing::internal::GetCapturedStdout();
    // The window's input state, not the scene's: the key is still held.
    EXPECT_TRUE(runner.GetScene().input->IsKeyDown(sf::Keyboard::Up));
    EXPECT_TRUE(game.fullScreen);
}
