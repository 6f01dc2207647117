// The scene loop's runtime scenes, one after the other in the same game window.
#include "player/GameRunner.h"

#include "events/VariableChange.h"
#include "instructions/AllInstructions.h"
#include "model/Game.h"
#include "player/GameWindow.h"
#include "runtime/GameMedia.h"
#include "runtime/ImageManager.h"
#include "runtime/InputEvents.h"

#include <gtest/gtest.h>

// The game window without the display's events: another test's window taking the focus would
// release the keys held.
struct WindowWithoutEvents : GameWindow
{
    using GameWindow::GameWindow;
    bool PollEvent(sf::Event&) override { return false; }
};

// Scene 0 counts its frames in a game variable.
TEST(GameRunner, KeysHeldTheWindowAndTheGameVariablesOutliveAChangeOfScene)
{
    Game game;
    game.scenes.resize(2);
    Event count;
    count.actions = {Instruction("ModVarGlobal", {OVExpression("frames"), OVExpression("1"), OVExpression("+")}, true)};
    game.scenes[0].events = {count};
    ImageManager images{[](const std::string&) { return sf::Image(); }};
    sf::RenderWindow window(sf::VideoMode(32, 24), "", sf::Style::Close);
    WindowWithoutEvents gameWindow(window, game);
    GameMedia media;
    GameRunner runner(gameWindow, game, images, media, GetInstructionTable());
    testing::internal::CaptureStdout();
    ASSERT_TRUE(runner.LoadScene(0));
    runner.CurrentScene().input->OnEvent(KeyEvent(sf::Keyboard::Up));
    const SceneWindow* sceneWindow = runner.CurrentScene().renderWindow;
    EXPECT_EQ(runner.RenderAndStep(2), FrameResult::GoOn());

    ASSERT_TRUE(runner.LoadScene(1));
    EXPECT_FALSE(runner.LoadScene(2));
    testing::internal::GetCapturedStdout();
    // The window's input state, not the scene's: the key is still held.
    EXPECT_TRUE(runner.CurrentScene().input->IsKeyDown(sf::Keyboard::Up));
    EXPECT_EQ(runner.CurrentScene().renderWindow, sceneWindow);
    EXPECT_EQ(sceneWindow, &gameWindow);
    const Variable* frames = FindVariable(*runner.CurrentScene().gameVariables, "frames");
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->Getvalue(), 2);
}
