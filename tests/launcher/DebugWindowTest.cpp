// The debug keys on the game's window, and the events of a paused game.
#include "launcher/DebugWindow.h"

#include "launcher/ScriptedWindow.h"

#include "model/Game.h"
#include "player/ScaledWindow.h"
#include "runtime/DirectWindow.h"
#include "runtime/InputEvents.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <deque>

namespace
{
sf::Event MouseMove(int x, int y)
{
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove = {x, y};
    return event;
}

class DebugWindowTest : public testing::Test
{
protected:
    // Everything the game reads from the debug window.
    std::vector<sf::Event> GameEvents()
    {
        std::vector<sf::Event> read;
        for (sf::Event event; debug.PollEvent(event);)
            read.push_back(event);
        return read;
    }

    sf::RenderWindow window{sf::VideoMode(64, 48), "", sf::Style::Close};
    std::deque<sf::Event> events;
    DebugControls controls;
    int described = 0;
    DebugWindow debug{std::make_unique<ScriptedWindow>(std::make_unique<DirectWindow>(window), events), controls,
                      [this]
                      {
                          ++described;
                          return OverlayText{{"state"}, {"message"}};
                      }};
};
} // namespace

TEST_F(DebugWindowTest, DebugKeysActAndNeverReachTheGame)
{
    events = {KeyEvent(sf::Keyboard::F3),      KeyEvent(sf::Keyboard::F1), KeyEvent(sf::Keyboard::F1, false),
              KeyEvent(sf::Keyboard::A),       KeyEvent(sf::Keyboard::F2), KeyEvent(sf::Keyboard::F2, false),
              KeyEvent(sf::Keyboard::A, false)};
    const std::vector<sf::Event> read = GameEvents();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].type, sf::Event::KeyPressed);
    EXPECT_EQ(read[0].key.code, sf::Keyboard::A);
    EXPECT_EQ(read[1].type, sf::Event::KeyReleased);
    EXPECT_TRUE(controls.overlayShown);
    EXPECT_TRUE(controls.paused);
    // F3 came before the pause: no step.
    EXPECT_FALSE(controls.stepAsked);

    events = {KeyEvent(sf::Keyboard::F3), KeyEvent(sf::Keyboard::F1), KeyEvent(sf::Keyboard::F2)};
    EXPECT_TRUE(GameEvents().empty());
    EXPECT_TRUE(controls.stepAsked);
    EXPECT_FALSE(controls.overlayShown);
    EXPECT_FALSE(controls.paused);
}

TEST_F(DebugWindowTest, OverlayIsDescribedOnlyWhenShown)
{
    debug.Display();
    EXPECT_EQ(described, 0);
    controls.overlayShown = true;
    debug.Display();
    EXPECT_EQ(described, 1);
}

TEST_F(DebugWindowTest, WhilePausedEventsWaitForTheGameAndClosingTooEndsThePause)
{
    controls.paused = true;
    debug.Display(); // keeps the frame
    events = {MouseMove(1, 1), MouseMove(2, 3), KeyEvent(sf::Keyboard::B), KeyEvent(sf::Keyboard::F1), MouseMove(4, 4)};
    ASSERT_TRUE(debug.ShowPaused());
    EXPECT_TRUE(controls.overlayShown);
    EXPECT_EQ(described, 1);

    events = {KeyEvent(sf::Keyboard::F3)};
    ASSERT_TRUE(debug.ShowPaused());
    EXPECT_TRUE(controls.stepAsked);
    // The step's frame reads what waited, mouse moves in a row as their last one.
    const std::vector<sf::Event> read = GameEvents();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].type, sf::Event::MouseMoved);
    EXPECT_EQ(read[0].mouseMove.y, 3);
    EXPECT_EQ(read[1].key.code, sf::Keyboard::B);
    EXPECT_EQ(read[2].mouseMove.x, 4);

    // The close box, even past the events kept, reaches the game's next frame.
    sf::Event closed;
    closed.type = sf::Event::Closed;
    events.assign(DebugWindow::maxHeldEvents + 1, KeyEvent(sf::Keyboard::B));
    events.push_back(closed);
    EXPECT_FALSE(debug.ShowPaused());
    const std::vector<sf::Event> untilClosed = GameEvents();
    ASSERT_EQ(untilClosed.size(), DebugWindow::maxHeldEvents + 1);
    EXPECT_EQ(untilClosed.back().type, sf::Event::Closed);
}

// Shown larger, the game draws on a picture of its own: a paused game shows that picture's last
// frame again, not what the window showed before.
TEST_F(DebugWindowTest, APausedGameShownLargerShowsItsLastFrameAgain)
{
    Game game;
    game.windowWidth = 32;
    game.windowHeight = 24;
    DebugWindow scaled{std::make_unique<ScaledWindow>(window, game, WindowScale{2, false, false}), controls,
                       [] { return OverlayText{}; }};
    const auto pictureAt = [&](unsigned x, unsigned y)
    { return dynamic_cast<sf::RenderTexture&>(scaled.Target()).getTexture().copyToImage().getPixel(x, y); };
    controls.paused = true;
    scaled.Target().clear(sf::Color::Red);
    scaled.Display();
    scaled.Target().clear(sf::Color::Green);

    ASSERT_TRUE(scaled.ShowPaused());
    EXPECT_EQ(pictureAt(0, 0), sf::Color::Red);
    EXPECT_EQ(pictureAt(31, 23), sf::Color::Red);
}
