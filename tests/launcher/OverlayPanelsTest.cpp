// The overlay's panels as the mouse handles them: where they are drawn, paging, folding, moving,
// and which events they take from the game.
#include "launcher/OverlayPanels.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

namespace
{
// A panel of numbered lines that notes the clicks it gets.
class NumberedPanel : public OverlayPanel
{
public:
    NumberedPanel(std::size_t count, int column) : count(count), column(column) {}

    std::string Title() const override { return "Numbered"; }
    std::vector<std::string> Lines() override
    {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < count; ++i)
            lines.push_back("line " + std::to_string(i));
        return lines;
    }
    void LineClicked(std::size_t line) override { clicked.push_back(line); }
    int Column() const override { return column; }

    std::size_t count;
    int column;
    std::vector<std::size_t> clicked;
};

sf::Event Button(sf::Event::EventType type, sf::Vector2f at)
{
    sf::Event event;
    event.type = type;
    event.mouseButton = {sf::Mouse::Left, static_cast<int>(at.x), static_cast<int>(at.y)};
    return event;
}

sf::Event Move(sf::Vector2f at)
{
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove = {static_cast<int>(at.x), static_cast<int>(at.y)};
    return event;
}

sf::Event Wheel(sf::Vector2f at, float delta)
{
    sf::Event event;
    event.type = sf::Event::MouseWheelScrolled;
    event.mouseWheelScroll = {sf::Mouse::VerticalWheel, delta, static_cast<int>(at.x), static_cast<int>(at.y)};
    return event;
}

sf::Vector2f Centre(const sf::FloatRect& box)
{
    return {box.left + box.width / 2, box.top + box.height / 2};
}

class OverlayPanelsTest : public testing::Test
{
protected:
    OverlayPanelsTest()
    {
        EXPECT_TRUE(target.create(320, 200));
        auto made = std::make_unique<NumberedPanel>(100, 0);
        panel = made.get();
        panels.Add(std::move(made));
    }

    // A press and a release there, as a click.
    bool Click(sf::Vector2f at)
    {
        const bool pressTaken = panels.Take(Button(sf::Event::MouseButtonPressed, at));
        const bool releaseTaken = panels.Take(Button(sf::Event::MouseButtonReleased, at));
        EXPECT_EQ(pressTaken, releaseTaken);
        panels.Draw(target);
        return pressTaken;
    }

    sf::RenderTexture target;
    OverlayPanels panels;
    NumberedPanel* panel = nullptr;
};
} // namespace

// Wherever the game's camera looks, the panels land in the target's own pixels, and the camera is
// as it was afterwards. A panel starts in its column: the left half, shared by the panels there.
TEST_F(OverlayPanelsTest, DrawnInTheTargetsOwnPixelsInTheirColumns)
{
    panels.Add(std::make_unique<NumberedPanel>(3, 0));
    panels.Add(std::make_unique<NumberedPanel>(3, 1));
    target.clear(sf::Color::White);
    sf::View camera(sf::Vector2f(5000, -3000), sf::Vector2f(80, 50));
    camera.setRotation(30);
    target.setView(camera);
    panels.Draw(target);
    target.display();
    EXPECT_EQ(target.getView().getCenter(), camera.getCenter());
    EXPECT_EQ(target.getView().getRotation(), camera.getRotation());

    EXPECT_EQ(panels.Bar(0).left, panels.Bar(1).left);
    EXPECT_LT(panels.Bar(0).left, 20);
    EXPECT_LT(panels.Bar(0).top, 20);
    EXPECT_NEAR(panels.Bar(1).top, 100, 10);
    EXPECT_LE(panels.Body(0).top + panels.Body(0).height, panels.Bar(1).top);
    EXPECT_GT(panels.Bar(2).left, 160);
    EXPECT_LT(panels.Bar(2).top, 20);
    const sf::Image pixels = target.getTexture().copyToImage();
    EXPECT_LT(pixels.getPixel(8, 8).r, 128);
    EXPECT_LT(pixels.getPixel(170, 8).r, 128);
    // Beside the short panel of the right column, nothing drawn.
    EXPECT_EQ(pixels.getPixel(250, 150), sf::Color::White);
}

TEST_F(OverlayPanelsTest, PagesTurnByTheArrowsAndTheWheel)
{
    panels.Draw(target);
    ASSERT_NE(panels.NextPage(0).width, 0);
    EXPECT_EQ(panels.Page(0), 0u);
    EXPECT_TRUE(Click(Centre(panels.NextPage(0))));
    EXPECT_EQ(panels.Page(0), 1u);
    // The first line of the page is the one after the last of the page before.
    const sf::Vector2f firstRow(panels.Body(0).left + 10, panels.Body(0).top + 6);
    EXPECT_TRUE(Click(firstRow));
    ASSERT_EQ(panel->clicked.size(), 1u);
    const std::size_t firstOfPage = panel->clicked[0];
    EXPECT_GT(firstOfPage, 5u);

    EXPECT_TRUE(panels.Take(Wheel(Centre(panels.Body(0)), 1)));
    panels.Draw(target);
    EXPECT_EQ(panels.Page(0), 0u);
    EXPECT_TRUE(Click(firstRow));
    EXPECT_EQ(panel->clicked.back(), 0u);
    // Past the last page, the last page.
    for (int i = 0; i < 100; ++i)
        panels.Take(Wheel(Centre(panels.Body(0)), -1));
    panels.Draw(target);
    EXPECT_EQ(panels.Page(0), (100 + firstOfPage - 1) / firstOfPage - 1);
    EXPECT_TRUE(Click(Centre(panels.PreviousPage(0))));
    EXPECT_EQ(panels.Page(0), (100 + firstOfPage - 1) / firstOfPage - 2);

    // Lines that fit one page have no pager.
    panel->count = 3;
    panels.Draw(target);
    EXPECT_EQ(panels.Page(0), 0u);
    EXPECT_EQ(panels.NextPage(0).width, 0);
}

TEST_F(OverlayPanelsTest, AClickOnTheBarFoldsAndADragMoves)
{
    panels.Draw(target);
    const sf::FloatRect bar = panels.Bar(0);
    const sf::Vector2f title(bar.left + 20, bar.top + bar.height / 2);
    EXPECT_TRUE(Click(title));
    EXPECT_TRUE(panels.Folded(0));
    EXPECT_EQ(panels.Body(0).height, 0);
    EXPECT_TRUE(Click(title));
    EXPECT_FALSE(panels.Folded(0));

    // Pressed, moved beyond the threshold, released: moved, not folded.
    EXPECT_TRUE(panels.Take(Button(sf::Event::MouseButtonPressed, title)));
    EXPECT_TRUE(panels.Take(Move(title + sf::Vector2f(50, 30))));
    EXPECT_TRUE(panels.Take(Button(sf::Event::MouseButtonReleased, title + sf::Vector2f(50, 30))));
    panels.Draw(target);
    EXPECT_FALSE(panels.Folded(0));
    EXPECT_FLOAT_EQ(panels.Bar(0).left, bar.left + 50);
    EXPECT_FLOAT_EQ(panels.Bar(0).top, bar.top + 30);

    // Dragged far away, its bar stays in the target.
    const sf::Vector2f moved = Centre(panels.Bar(0));
    EXPECT_TRUE(panels.Take(Button(sf::Event::MouseButtonPressed, moved)));
    EXPECT_TRUE(panels.Take(Move(moved + sf::Vector2f(5000, 5000))));
    EXPECT_TRUE(panels.Take(Button(sf::Event::MouseButtonReleased, moved + sf::Vector2f(5000, 5000))));
    panels.Draw(target);
    EXPECT_FLOAT_EQ(panels.Bar(0).left + panels.Bar(0).width, 320);
    EXPECT_FLOAT_EQ(panels.Bar(0).top + panels.Bar(0).height, 200);
}

// What lies outside the panels is the game's: presses, their releases, moves and the wheel.
TEST_F(OverlayPanelsTest, EventsOutsideThePanelsAreTheGames)
{
    panels.Draw(target);
    const sf::Vector2f outside(300, 190);
    EXPECT_FALSE(panels.Take(Button(sf::Event::MouseButtonPressed, outside)));
    EXPECT_FALSE(panels.Take(Move(Centre(panels.Bar(0)))));
    // Released over a panel, a press the game had is the game's too.
    EXPECT_FALSE(panels.Take(Button(sf::Event::MouseButtonReleased, Centre(panels.Bar(0)))));
    EXPECT_FALSE(panels.Take(Wheel(outside, 1)));
    sf::Event key;
    key.type = sf::Event::KeyPressed;
    EXPECT_FALSE(panels.Take(key));
    EXPECT_TRUE(panel->clicked.empty());
}
