// The player's menu around a real game runner, the window's events given by the test: a gamepad
// opens the menu, the game neither plays nor hears while it is open, lets go of what it held, and
// plays on without counting the pause. (The pause of a window in the background needs a window
// manager: tests/e2e/MenuGameTest.cpp.)
#include "launcher/PlayerMenuHooks.h"

#include "launcher/ScriptedWindow.h"

#include "events/VariableChange.h"
#include "instructions/AllInstructions.h"
#include "model/Game.h"
#include "player/GameRunner.h"
#include "player/TestFiles.h"
#include "runtime/GameMedia.h"
#include "runtime/ImageManager.h"
#include "runtime/InputEvents.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <sstream>

namespace
{
using K = sf::Keyboard;

class ScriptedSizes : public WindowSizeHooks
{
public:
    explicit ScriptedSizes(std::deque<sf::Event>& events) : WindowSizeHooks(WindowScale{}), events(events) {}
    std::unique_ptr<SceneWindow> MakeWindow(sf::RenderWindow& window, const Game& game) override
    {
        return std::make_unique<ScriptedWindow>(WindowSizeHooks::MakeWindow(window, game), events);
    }

private:
    std::deque<sf::Event>& events;
};

// The scene counts the frames with Left down in "left", with "a" down in "typed".
Game CountingGame()
{
    Game game;
    game.windowWidth = 64;
    game.windowHeight = 48;
    game.scenes.resize(1);
    const auto counts = [](const std::string& key, const std::string& variable)
    {
        Event event;
        event.conditions = {Instruction("KeyPressed", {OVExpression(key)}, true)};
        event.actions = {
            Instruction("ModVarScene", {OVExpression(variable), OVExpression("1"), OVExpression("+")}, true)};
        return event;
    };
    game.scenes[0].events = {counts("Left", "left"), counts("a", "typed")};
    return game;
}

class PlayerMenuHooksTest : public testing::Test
{
protected:
    PlayerMenuHooksTest() : previous(std::filesystem::current_path()) { std::filesystem::current_path(home.Path()); }
    ~PlayerMenuHooksTest() override { std::filesystem::current_path(previous); }

    void Start()
    {
        auto sizes = std::make_unique<ScriptedSizes>(events);
        WindowSizeHooks& made = *sizes;
        hooks.emplace(std::move(sizes), made, err);
        gameWindow = hooks->MakeWindow(window, game);
        runner.emplace(*gameWindow, game, images, media, GetInstructionTable());
        testing::internal::CaptureStdout();
        ASSERT_TRUE(runner->LoadScene(0));
        testing::internal::GetCapturedStdout();
    }

    // One pass of the scene loop: whether a frame played.
    bool Frame()
    {
        if (!hooks->BeforeFrame(*runner))
            return false;
        runner->RenderAndStep(1);
        return true;
    }

    double Counted(const std::string& name) const
    {
        const Variable* variable = FindVariable(runner->CurrentScene().variables, name);
        return variable ? variable->Getvalue() : 0;
    }

    TempDirectory home;
    std::filesystem::path previous;
    Game game = CountingGame();
    ImageManager images{[](const std::string&) { return sf::Image(); }};
    GameMedia media;
    sf::RenderWindow window{sf::VideoMode(64, 48), "", sf::Style::Close};
    std::deque<sf::Event> events;
    std::ostringstream err;
    std::optional<PlayerMenuHooks> hooks;
    std::unique_ptr<SceneWindow> gameWindow;
    std::optional<GameRunner> runner;
};
} // namespace

TEST_F(PlayerMenuHooksTest, TheGamepadOpensTheMenuWhichPausesTheGameUntilEscape)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    events = {JoystickMoveEvent(0, sf::Joystick::PovX, -100)}; // the d-pad presses Left
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Counted("left"), 1);
    events = {JoystickButtonEvent(0, padGuideButton)};
    ASSERT_TRUE(Frame()); // the frame that read the button plays to its end
    EXPECT_EQ(Counted("left"), 2);

    events = {KeyEvent(K::A)};
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(hooks->MenuShown());
    EXPECT_TRUE(events.empty()); // the menu read it, the game did not
    sf::sleep(sf::milliseconds(300));
    events = {KeyEvent(K::A, false), KeyEvent(K::Escape)};
    EXPECT_FALSE(Frame());
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(hooks->MenuShown());
    // Left was let go when the menu opened, "a" never came; the pause did not count as time.
    EXPECT_EQ(Counted("left"), 2);
    EXPECT_EQ(Counted("typed"), 0);
    EXPECT_LT(runner->CurrentScene().realElapsedTime, 0.1);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Counted("left"), 2);
}

TEST_F(PlayerMenuHooksTest, TheMenuKeyIsOneTheGameLeavesFreeAndNeverReachesIt)
{
    game.scenes[0].events.push_back(game.scenes[0].events[0]);
    game.scenes[0].events.back().conditions[0].parameters[0] = OVExpression("F10");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(hooks->Keys().menu, K::F9);
    events = {KeyEvent(K::F10), KeyEvent(K::F10, false)};
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Counted("left"), 1); // F10 is the game's: it counts
    events = {KeyEvent(K::F9), KeyEvent(K::F9, false)};
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(hooks->MenuShown());
}
