/*
 * Lays out and draws the overlay's panels and handles the mouse over them. Draw gives each panel a
 * slot in its column, asks it for its lines and records in `drawn` where the bar, body and arrows
 * landed. Take tests mouse events against those recorded boxes, so clicks answer to what was drawn
 * last, and nothing is hit before the first Draw. Presses, drags and the wheel change only the
 * fold, page and offset of a panel, which show at the next Draw.
 */
#include "launcher/OverlayPanels.h"

#include "runtime/DefaultFont.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr float margin = 6;  // between panels, and around them
constexpr float padding = 3; // inside a panel's boxes
const sf::Color barColour(20, 20, 40, 220);
const sf::Color bodyColour(0, 0, 0, 170);

// The line as it fits in `width` pixels, cut with an ellipsis when it does not.
sf::String FitLine(const sf::String& line, const sf::Font& font, float width)
{
    const unsigned size = OverlayPanels::characterSize;
    const float ellipsis = font.getGlyph(U'\u2026', size, false).advance;
    float used = 0;
    for (std::size_t i = 0; i < line.getSize(); ++i)
    {
        // Adds up advances until the line overflows, then steps back. With glyphs 7 wide, an
        // ellipsis of 12 and a width of 50, the eighth glyph brings 56; stepping back to 35 leaves
        // room for the ellipsis, and four characters are kept before it.
        used += font.getGlyph(line[i], size, false).advance;
        if (used > width)
        {
            // Back off until the ellipsis fits too.
            while (i > 0 && used + ellipsis > width)
                used -= font.getGlyph(line[--i], size, false).advance;
            return line.substring(0, i) + sf::String(U'\u2026');
        }
    }
    return line;
}

sf::String Utf8(const std::string& text)
{
    return sf::String::fromUtf8(text.begin(), text.end());
}

float TextWidth(const sf::String& text, const sf::Font& font)
{
    float width = 0;
    for (std::size_t i = 0; i < text.getSize(); ++i)
        width += font.getGlyph(text[i], OverlayPanels::characterSize, false).advance;
    return width;
}

void DrawText(sf::RenderTarget& target, const sf::String& text, sf::Vector2f at)
{
    sf::Text shown(text, DefaultFont(), OverlayPanels::characterSize);
    // Whole pixels keep the glyphs sharp; at a fractional position they would be blurred or
    // uneven.
    shown.setPosition(std::round(at.x), std::round(at.y));
    target.draw(shown);
}

sf::Vector2f Point(sf::Vector2i pixel)
{
    return {static_cast<float>(pixel.x), static_cast<float>(pixel.y)};
}
} // namespace

void OverlayPanels::Add(std::unique_ptr<OverlayPanel> panel)
{
    Placed placed;
    placed.panel = std::move(panel);
    // The order of adding is the order down a column and also the drawing order, so a later panel
    // lies over an earlier one where they overlap.
    panels.push_back(std::move(placed));
}

sf::FloatRect OverlayPanels::Slot(std::size_t panel, sf::Vector2f size) const
{
    // Any column other than 0 counts as the right one.
    const int column = panels[panel].panel->Column() == 0 ? 0 : 1;
    std::size_t inColumn = 0, before = 0;
    for (std::size_t i = 0; i < panels.size(); ++i)
        if ((panels[i].panel->Column() == 0 ? 0 : 1) == column)
        {
            before += i < panel;
            ++inColumn;
        }
    // Two panels in a column of a 640x480 target: each share is (480 - 6) / 2 = 237, so the second
    // starts at 243 and is 231 high, ending a margin above the bottom. Widths are 320 - 12 = 308,
    // and the right column starts at 326.
    const float share = (size.y - margin) / static_cast<float>(inColumn);
    const float width = size.x / 2 - 2 * margin;
    return {column == 0 ? margin : size.x / 2 + margin, margin + static_cast<float>(before) * share, width,
            share - margin};
}

void OverlayPanels::Draw(sf::RenderTarget& target)
{
    const sf::View cameras = target.getView();
    target.setView(PixelView(target));
    const sf::Vector2f size(target.getSize());
    for (std::size_t i = 0; i < panels.size(); ++i)
        DrawPanel(target, panels[i], Slot(i, size));
    target.setView(cameras);
}

void OverlayPanels::DrawPanel(sf::RenderTarget& target, Placed& placed, const sf::FloatRect& slot)
{
    const sf::Font& font = DefaultFont();
    const sf::Vector2f size(target.getSize());
    Drawn& drawn = placed.drawn;
    // Cleared first, so that a panel now folded, blank or on a single page keeps no old body or
    // arrows that could still take clicks.
    drawn = Drawn();
    drawn.lineHeight = font.getLineSpacing(characterSize);
    const float barHeight = drawn.lineHeight + 2 * padding;

    // Moved, the bar stays within the target.
    const sf::Vector2f at(std::clamp(slot.left + placed.moved.x, 0.f, std::max(0.f, size.x - slot.width)),
                          std::clamp(slot.top + placed.moved.y, 0.f, std::max(0.f, size.y - barHeight)));
    // The clamped offset is stored back, so the next drag starts from where the bar is seen and
    // not from a point beyond the edge. Only the bar is held inside vertically; the body may run
    // past the bottom.
    placed.moved = at - sf::Vector2f(slot.left, slot.top);
    drawn.bar = {at.x, at.y, slot.width, barHeight};

    const std::vector<std::string> lines = placed.panel->Lines();
    // At least one line per page, which also keeps the division below from dividing by zero. A
    // slot 231 high with a bar of 20 and lines of 14 holds 205 / 14, so 14 lines; 30 lines then
    // need 3 pages.
    const auto perPage =
        static_cast<std::size_t>(std::max(1.f, std::floor((slot.height - barHeight - 2 * padding) / drawn.lineHeight)));
    const std::size_t pages = std::max<std::size_t>(1, (lines.size() + perPage - 1) / perPage);
    // Press and Wheel raise the page without knowing the count, and the lines may have become
    // fewer since the last frame, so the page is brought back into range here.
    placed.page = std::min(placed.page, pages - 1);

    DrawRectangle(target, drawn.bar, barColour);
    const sf::Vector2f textAt(at.x + padding, at.y + padding);
    float titleWidth = slot.width - 2 * padding;
    if (pages > 1)
    {
        const sf::String previous = Utf8("\u25C0 "), next = Utf8(" \u25B6");
        const sf::String count = std::to_string(placed.page + 1) + "/" + std::to_string(pages);
        const float pagerWidth = TextWidth(previous + count + next, font);
        const float pagerLeft = at.x + slot.width - padding - pagerWidth;
        DrawText(target, previous + count + next, {pagerLeft, textAt.y});
        // Each arrow's place spans the bar's height, and the half of the count beside it.
        const float arrowWidth = TextWidth(previous, font) + TextWidth(count, font) / 2;
        drawn.previous = {pagerLeft - padding, at.y, arrowWidth + padding, barHeight};
        drawn.next = {pagerLeft + arrowWidth, at.y, pagerWidth - arrowWidth + padding, barHeight};
        titleWidth -= pagerWidth + 2 * padding;
    }
    DrawText(target, FitLine(Utf8((placed.folded ? "\u25B8 " : "\u25BE ") + placed.panel->Title()), font, titleWidth),
             textAt);
    if (placed.folded || lines.empty())
        return;

    drawn.firstLine = placed.page * perPage;
    drawn.lineCount = std::min(perPage, lines.size() - drawn.firstLine);
    drawn.body = {at.x, at.y + barHeight, slot.width,
                  static_cast<float>(drawn.lineCount) * drawn.lineHeight + 2 * padding};
    DrawRectangle(target, drawn.body, bodyColour);
    // The rows are drawn as one text, whose line spacing is the lineHeight that Press divides by
    // to find the clicked row.
    sf::String shown;
    for (std::size_t i = 0; i < drawn.lineCount; ++i)
        shown += FitLine(Utf8(lines[drawn.firstLine + i]), font, slot.width - 2 * padding) + sf::String('\n');
    DrawText(target, shown, {textAt.x, drawn.body.top + padding});
}

std::optional<std::size_t> OverlayPanels::PanelAt(sf::Vector2f point) const
{
    // Searched from the last panel back, so that where panels overlap the one on top gets the
    // event.
    for (std::size_t i = panels.size(); i-- > 0;)
        if (panels[i].drawn.bar.contains(point) || panels[i].drawn.body.contains(point))
            return i;
    return std::nullopt;
}

bool OverlayPanels::Take(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::MouseButtonPressed:
        return Press({event.mouseButton.x, event.mouseButton.y}, event.mouseButton.button);
    case sf::Event::MouseButtonReleased:
        return Release(event.mouseButton.button);
    case sf::Event::MouseMoved:
        return DragTo({event.mouseMove.x, event.mouseMove.y});
    case sf::Event::MouseWheelScrolled:
        // A horizontal wheel passes 0: it is taken when over a panel but turns no page.
        return Wheel({event.mouseWheelScroll.x, event.mouseWheelScroll.y},
                     event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel ? event.mouseWheelScroll.delta : 0);
    // SFML 2 sends this older event as well as MouseWheelScrolled for the same turn. It is taken
    // over a panel but does not page, or one notch would count twice.
    case sf::Event::MouseWheelMoved:
        return PanelAt(Point({event.mouseWheel.x, event.mouseWheel.y})).has_value();
    default:
        return false;
    }
}

bool OverlayPanels::Press(sf::Vector2i pixel, sf::Mouse::Button button)
{
    const sf::Vector2f point = Point(pixel);
    const std::optional<std::size_t> index = PanelAt(point);
    if (!index)
        return false;
    // Remembered per button, so that the release is taken too, even when the mouse has left the
    // panel by then.
    pressedOnPanel[button] = true;
    Placed& placed = panels[*index];
    if (button != sf::Mouse::Left)
        return true;
    // The arrows lie within the bar, so they are tested before it; otherwise a click on one would
    // start a drag.
    if (placed.drawn.previous.contains(point))
        placed.page -= placed.page > 0;
    else if (placed.drawn.next.contains(point))
        ++placed.page; // kept within the pages when drawn
    else if (placed.drawn.bar.contains(point))
        drag = Drag{*index, pixel, placed.moved};
    else
    {
        // A point 35 below the body's top, with padding 3 and lines of 14, gives 32 / 14, so row
        // 2. The top padding counts as row 0, while the bottom padding can give a row past the
        // last, which is ignored.
        const auto row = static_cast<std::size_t>(std::max(0.f, point.y - placed.drawn.body.top - padding) /
                                                  placed.drawn.lineHeight);
        if (row < placed.drawn.lineCount)
            placed.panel->LineClicked(placed.drawn.firstLine + row);
    }
    return true;
}

bool OverlayPanels::Release(sf::Mouse::Button button)
{
    // A release whose press was not on a panel passes on, so whoever got the press gets its
    // release.
    if (!pressedOnPanel[button])
        return false;
    pressedOnPanel[button] = false;
    if (button == sf::Mouse::Left && drag)
    {
        // Folding waits for the release because only then is it known that the press was a click
        // and not a drag.
        if (!drag->moved)
            panels[drag->panel].folded = !panels[drag->panel].folded;
        drag.reset();
    }
    return true;
}

bool OverlayPanels::DragTo(sf::Vector2i pixel)
{
    if (!drag)
        return false;
    const sf::Vector2i delta = pixel - drag->from;
    // Once a drag, it stays one even if the mouse comes back to its start. The two distances are
    // summed: 2 and 1 make 3, still a click, while 2 and 2 make 4, a drag.
    drag->moved = drag->moved || std::abs(delta.x) + std::abs(delta.y) > dragThreshold;
    // Worked out from the offset at the press plus the whole distance since, so clamping in
    // between adds no drift.
    if (drag->moved)
        panels[drag->panel].moved = drag->movedBefore + Point(delta);
    return true;
}

bool OverlayPanels::Wheel(sf::Vector2i pixel, float delta)
{
    const std::optional<std::size_t> index = PanelAt(Point(pixel));
    if (!index)
        return false;
    std::size_t& page = panels[*index].page;
    if (delta > 0)
        page -= page > 0;
    else if (delta < 0)
        ++page;
    return true;
}
