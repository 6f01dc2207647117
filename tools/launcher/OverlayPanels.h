#ifndef ORVANE_LAUNCHER_OVERLAYPANELS_H
#define ORVANE_LAUNCHER_OVERLAYPANELS_H

#include "launcher/OverlayPanel.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Window/Mouse.hpp>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace sf
{
class Event;
class RenderTarget;
} // namespace sf

// The overlay's panels, each a box with a title bar over its lines, drawn in the target's own
// pixels (the game's, so the overlay grows with the game shown larger). They start in two columns,
// each column shared evenly by its panels; a panel shows the page of its lines that fits its share,
// its bar saying "◀ 2/3 ▶" when there are more.
//
// With the mouse: drag a title bar to move its panel, click it to fold the panel to its bar or
// unfold it, click ◀ or ▶ (or turn the wheel over the panel) to page, click a line to tell its
// panel. What the panels take the game never sees; everything else passes. Places, folds and pages
// stay as they are for as long as the panels live (across reloads).
class OverlayPanels
{
public:
    void Add(std::unique_ptr<OverlayPanel> panel);

    // Draws every panel over what the target holds, in the default font; the target's view is left
    // as it was.
    void Draw(sf::RenderTarget& target);

    // A mouse event, in game pixels, while the panels are shown: true when it was theirs, a press
    // on a panel and its release, a drag of a bar, the wheel over a panel.
    bool Take(const sf::Event& event);

    // Where a panel was drawn last: its bar, and its lines' box (empty when folded or blank).
    sf::FloatRect Bar(std::size_t panel) const { return panels[panel].drawn.bar; }
    sf::FloatRect Body(std::size_t panel) const { return panels[panel].drawn.body; }
    bool Folded(std::size_t panel) const { return panels[panel].folded; }
    std::size_t Page(std::size_t panel) const { return panels[panel].page; }
    // The pager's arrows of the panel, empty when its lines fit one page.
    sf::FloatRect PreviousPage(std::size_t panel) const { return panels[panel].drawn.previous; }
    sf::FloatRect NextPage(std::size_t panel) const { return panels[panel].drawn.next; }

    static constexpr unsigned characterSize = 12;
    // How far a press on a bar moves before it is a drag, not a click; in game pixels.
    static constexpr int dragThreshold = 3;

private:
    // Where a panel was drawn, and which of its lines.
    struct Drawn
    {
        sf::FloatRect bar, body, previous, next;
        std::size_t firstLine = 0;
        std::size_t lineCount = 0;
        float lineHeight = 1;
    };
    struct Placed
    {
        std::unique_ptr<OverlayPanel> panel;
        sf::Vector2f moved; // from where its column puts it
        bool folded = false;
        std::size_t page = 0;
        Drawn drawn;
    };
    struct Drag
    {
        std::size_t panel;
        sf::Vector2i from;
        sf::Vector2f movedBefore;
        bool moved = false;
    };

    // Where the panel starts in its column, its width and the most height it takes.
    sf::FloatRect Slot(std::size_t panel, sf::Vector2f targetSize) const;
    void DrawPanel(sf::RenderTarget& target, Placed& placed, const sf::FloatRect& slot);
    // The panel under the point, the one drawn last first.
    std::optional<std::size_t> PanelAt(sf::Vector2f point) const;
    bool Press(sf::Vector2i point, sf::Mouse::Button button);
    bool Release(sf::Mouse::Button button);
    bool DragTo(sf::Vector2i point);
    bool Wheel(sf::Vector2i point, float delta);

    std::vector<Placed> panels;
    std::optional<Drag> drag;
    std::array<bool, sf::Mouse::ButtonCount> pressedOnPanel{};
};

#endif
