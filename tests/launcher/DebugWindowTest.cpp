// The debug keys on the game's window, and the events of a paused game.
#include "launcher/DebugWindow.h"

#include "launcher/OverlayPanel.h"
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

// A panel that counts the times its lines are asked for, a frame with the overlay shown.
class CountingPanel : public OverlayPanel
{
public:
    explicit CountingPanel(int& described) : described(described) {}
    std::string Title() const override { return "Counting"; }
    std::vector<std::string> Lines() override
    {
        ++described;
        return {"line"};
    }

private:
    int& described;
};

OverlayPanels CountingOverlay(int& described)
{
    OverlayPanels overlay;
    overlay.Add(std::make_unique<CountingPanel>(described));
    return overlay;
}

sf::Event Press(int x, int y, bool pressed = true)
{
    sf::Event event;
    event.type = pressed ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
    event.mouseButton = {sf::Mouse::Left, x, y};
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
    OverlayPanels overlay = CountingOverlay(described);
    DebugWindow debug{std::make_unique<ScriptedWindow>(std::make_unique<DirectWindow>(window), events), controls,
                      overlay};
};
} // namespace

TEST_F(DebugWindowTest, DebugKeysActAndNeverReachTheGame)
{
    // F1 shows the overlay and F2 pauses; their releases are swallowed as well as their presses.
    // Of seven events only the press and the release of A are left for the game.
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

    // The game is still paused from the first batch, so F3 now asks for a step before F1 hides the
    // overlay and F2 resumes. The request outlasts the resume.
    events = {KeyEvent(sf::Keyboard::F3), KeyEvent(sf::Keyboard::F1), KeyEvent(sf::Keyboard::F2)};
    EXPECT_TRUE(GameEvents().empty());
    EXPECT_TRUE(controls.stepAsked);
    EXPECT_FALSE(controls.overlayShown);
    EXPECT_FALSE(controls.paused);
}

TEST_F(DebugWindowTest, OverlayIsDescribedOnlyWhenShown)
{
    // With the overlay hidden, its text is not even built, so an ordinary frame does not pay for
    // it.
    debug.Display();
    EXPECT_EQ(described, 0);
    controls.overlayShown = true;
    debug.Display();
    EXPECT_EQ(described, 1);
}

// Shown, the overlay takes the clicks on its panels, running or paused; the game has the others, and
// the mouse's place is noted for the instances under it.
TEST_F(DebugWindowTest, ClicksOnTheShownOverlayNeverReachTheGame)
{
    controls.overlayShown = true;
    debug.Display();
    events = {MouseMove(40, 30), Press(10, 10), Press(10, 10, false), Press(40, 30), Press(40, 30, false)};
    const std::vector<sf::Event> read = GameEvents();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].mouseButton.x, 40);
    EXPECT_EQ(read[2].type, sf::Event::MouseButtonReleased);
    EXPECT_EQ(controls.mouse, sf::Vector2i(40, 30));

    controls.paused = true;
    events = {Press(10, 10), Press(10, 10, false), Press(41, 31)};
    ASSERT_TRUE(debug.ShowPaused());
    controls.stepAsked = true;
    const std::vector<sf::Event> held = GameEvents();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].mouseButton.x, 41);

    // Hidden, the overlay takes nothing.
    controls.overlayShown = false;
    events = {Press(10, 10), Press(10, 10, false)};
    EXPECT_EQ(GameEvents().size(), 2u);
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
    OverlayPanels none;
    DebugWindow scaled{std::make_unique<ScaledWindow>(window, game, WindowScale{2, false, false}), controls, none};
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
