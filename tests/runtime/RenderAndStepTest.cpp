// Whole frame steps of a loaded scene, in a real window (under Xvfb).
#include "runtime/DirectWindow.h"
#include "runtime/RuntimeScene.h"

#include "RuntimeFixtures.h"
#include "WindowRequests.h"
#include "events/EventsExecutor.h"
#include "instructions/PlayerEvents.h"
#include "model/Game.h"
#include "runtime/ImageManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace
{
const sf::Color firstColour(200, 0, 0);
const sf::Color laterColour(0, 0, 200);

// The game "Menu" then "Level"; "Menu" may hold one event made of the given actions.
class RenderAndStep : public testing::Test
{
protected:
    RenderAndStep()
    {
        game.windowWidth = 32;
        game.windowHeight = 24;
        game.scenes.resize(2);
        game.scenes[0].name = "Menu";
        game.scenes[1].name = "Level";
        game.scenes[0].backgroundColorR = firstColour.r;
        game.scenes[0].backgroundColorG = firstColour.g;
        game.scenes[0].backgroundColorB = firstColour.b;
    }

    void Load(const std::vector<Instruction>& actions = {}, EventsRunner& events = PlayerEvents())
    {
        if (!actions.empty())
        {
            Event event;
            event.actions = actions;
            game.scenes[0].events.push_back(event);
        }
        testing::internal::CaptureStdout();
        scene.eventsRunner = &events;
        scene.LoadFromScene(game.scenes[0], game, images);
        testing::internal::GetCapturedStdout();
        scene.frameClock.SetFixedFrameDuration(0.05f);
    }

    sf::Color ShownColour()
    {
        sf::Texture copy;
        copy.create(32, 24);
        copy.update(window);
        return copy.copyToImage().getPixel(16, 12);
    }

    Game game;
    ImageManager images{[](const std::string&) { return sf::Image(); }};
    sf::RenderWindow window{sf::VideoMode(32, 24), "", sf::Style::Close};
    DirectWindow direct{window};
    RuntimeScene scene{&direct, &game};
};

Instruction Action(const std::string& type, const std::vector<OVExpression>& parameters = {})
{
    return Instruction(type, parameters, true);
}
} // namespace

TEST_F(RenderAndStep, PlainStepsDrawTidyAndAdvanceTime)
{
    Load();
    EXPECT_TRUE(scene.firstLoop);
    scene.objects.push_back(NewInstance(""));

    EXPECT_EQ(scene.RenderAndStep(3), FrameResult::GoOn());

    EXPECT_EQ(ShownColour(), firstColour);
    EXPECT_TRUE(scene.objects.empty());
    EXPECT_FALSE(scene.firstLoop);
    EXPECT_FLOAT_EQ(scene.timeFromStart, 0.15f);
}

// Moves the display's one pointer: takes turns with the other tests that use it.
class DesktopRenderAndStep : public RenderAndStep
{
};

TEST_F(DesktopRenderAndStep, MousePositionIsReadInWindowPixels)
{
    Load();
    sf::Mouse::setPosition(sf::Vector2i(5, 7), window);
    scene.RenderAndStep(1);
    EXPECT_EQ(scene.mouseX, 5);
    EXPECT_EQ(scene.mouseY, 7);
}

// The window learns of motion over it from its events, which come a moment after the pointer
// moved, and of motion outside it from nothing: the position must still reach the scene.
TEST_F(DesktopRenderAndStep, MousePositionFollowsThePointerInAndOutOfTheWindow)
{
    Load();
    const auto stepsUntilMouseAt = [&](sf::Vector2i position)
    {
        sf::Mouse::setPosition(position, window);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do
            scene.RenderAndStep(1);
        while (sf::Vector2i(static_cast<int>(scene.mouseX), static_cast<int>(scene.mouseY)) != position &&
               std::chrono::steady_clock::now() < deadline);
        return sf::Vector2i(static_cast<int>(scene.mouseX), static_cast<int>(scene.mouseY));
    };
    const sf::Vector2i inside(20, 9), outside(50, 40), fartherOutside(60, 45), insideAgain(3, 4);
    for (const sf::Vector2i& position : {inside, outside, fartherOutside, insideAgain, inside})
        EXPECT_EQ(stepsUntilMouseAt(position), position) << position.x << ", " << position.y;

    // Dragged out of the window and let go outside.
    ASSERT_EQ(std::system("xdotool mousedown 1"), 0);
    EXPECT_EQ(stepsUntilMouseAt(outside), outside);
    ASSERT_EQ(std::system("xdotool mouseup 1"), 0);
    EXPECT_EQ(stepsUntilMouseAt(fartherOutside), fartherOutside);
}

TEST_F(RenderAndStep, NoStepDoesNothing)
{
    Load();
    EXPECT_EQ(scene.RenderAndStep(0), FrameResult::GoOn());
    EXPECT_TRUE(scene.firstLoop);
    EXPECT_EQ(scene.timeFromStart, 0);
}

TEST_F(RenderAndStep, StepAskingForAnotherSceneDrawsNothing)
{
    Load({Action("Scene", {OVExpression("Level")})});
    window.clear(laterColour);
    window.display();
    scene.objects.push_back(NewInstance(""));

    EXPECT_EQ(scene.RenderAndStep(3), FrameResult::ChangeScene(1));

    EXPECT_EQ(ShownColour(), laterColour);
    EXPECT_EQ(scene.objects.size(), 1u);
    EXPECT_TRUE(scene.firstLoop);
    EXPECT_FLOAT_EQ(scene.timeFromStart, 0.05f);
}

TEST_F(RenderAndStep, StepEndingTheGameStopsAtOnce)
{
    Load({Action("Quit")});
    EXPECT_EQ(scene.RenderAndStep(2), FrameResult::EndGame());
    EXPECT_FLOAT_EQ(scene.timeFromStart, 0.05f);
}

namespace
{
sf::WindowHandle windowToClose = 0;

// Asks the window to close, once.
bool AskToCloseOnce(RuntimeScene&, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    if (windowToClose)
        AskWindowToClose(windowToClose);
    windowToClose = 0;
    return true;
}
} // namespace

// "Repeat" runs as many passes as the game asks; a close asked for meanwhile ends the game after
// that frame. A short frame leaves the request to the start of the next one.
TEST_F(RenderAndStep, CloseAskedDuringALongLoopIsHonouredAtTheEndOfThatFrame)
{
    InstructionTable table = GetInstructionTable();
    table.actions["AskToCloseOnce"] = AskToCloseOnce;
    EventsEngine closing(table);
    for (const long long passes : {EventsExecutor::passesBeforeWindowCheck, 10LL})
    {
        SCOPED_TRACE(passes);
        Event loop;
        loop.conditions = {Instruction("Repeat", {OVExpression(std::to_string(passes))}, true)};
        loop.actions = {Instruction("AskToCloseOnce")};
        game.scenes[0].events = {loop};
        Load({}, closing);
        scene.running = true;
        windowToClose = window.getSystemHandle();

        EXPECT_EQ(scene.RenderAndStep(1), FrameResult::GoOn());
        EXPECT_EQ(scene.running, passes < EventsExecutor::passesBeforeWindowCheck);
        scene.RenderAndStep(1);
        EXPECT_FALSE(scene.running);
    }
}
