/*
 * Draws a menu and a one-line notice over whatever the render target already holds. Both functions
 * switch to the view PixelView gives, draw their boxes and texts, then put the caller's view back.
 * Texts are built by Line and narrowed by Fit before they are drawn. Nothing is kept between
 * calls: rows, chosen row and layout are worked out anew each time.
 */
#include "launcher/MenuDrawing.h"

#include "launcher/DebugOverlay.h"
#include "launcher/PlayerMenu.h"
#include "runtime/DefaultFont.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>

namespace
{
const sf::Color dimmed(0, 0, 0, 150);
const sf::Color panelColour(24, 28, 40, 245);
const sf::Color chosenColour(70, 96, 170);
const sf::Color textColour(235, 235, 235);
const sf::Color valueColour(250, 215, 120);
const sf::Color hintColour(170, 175, 190);

sf::Text Line(const std::string& utf8, unsigned size, sf::Color colour)
{
    sf::Text text(sf::String::fromUtf8(utf8.begin(), utf8.end()), DefaultFont(), size);
    text.setFillColor(colour);
    return text;
}

// A text no wider than `width`: a smaller size while it is readable, then cut.
void Fit(sf::Text& text, float width)
{
    while (text.getLocalBounds().width > width && text.getCharacterSize() > 9)
        text.setCharacterSize(text.getCharacterSize() - 1);
    // `shown` holds the text without the ellipsis, so each pass removes a real character and not
    // the mark added by the pass before. At least one character stays, so a very narrow width can
    // still be exceeded.
    sf::String shown = text.getString();
    while (text.getLocalBounds().width > width && shown.getSize() > 1)
    {
        shown.erase(shown.getSize() - 1);
        text.setString(shown + sf::String(U'\u2026'));
    }
}
} // namespace

void DrawMenu(sf::RenderTarget& target, const PlayerMenu& menu)
{
    const sf::View before = target.getView();
    target.setView(PixelView(target));
    const sf::Vector2u size = target.getSize();
    DrawRectangle(target, {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, dimmed);
    const std::vector<MenuLine> lines = menu.Lines();
    const MenuLayout layout = LayOutMenu(size, lines.size());
    DrawRectangle(target, layout.panel, panelColour);
    const float inset = layout.lineHeight * 0.6f;
    const float textWidth = layout.panel.width - 2 * inset;

    sf::Text title = Line(menu.Title(), layout.characterSize + layout.characterSize / 3, textColour);
    title.setStyle(sf::Text::Bold);
    title.setPosition(layout.titleAt);
    Fit(title, textWidth);
    target.draw(title);

    // Lowers the text within its row: a line height of 30 with characters of 20 gives (30 - 20) *
    // 0.4 = 4 pixels.
    const float textDrop = (layout.lineHeight - static_cast<float>(layout.characterSize)) * 0.4f;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const sf::FloatRect& area = layout.lines[i];
        if (static_cast<int>(i) == menu.Chosen())
            DrawRectangle(target, area, chosenColour);
        sf::Text label = Line(lines[i].label, layout.characterSize, textColour);
        sf::Text value = Line(lines[i].value, layout.characterSize, valueColour);
        // The value is fitted first, to half the width at most, because the label gets what it
        // leaves: with a text width of 300, an inset of 12 and a value 100 wide, the label has
        // 188. The value's position also needs its final width to end at the right inset.
        Fit(value, textWidth / 2);
        Fit(label, textWidth - value.getLocalBounds().width - inset);
        label.setPosition(area.left + inset, area.top + textDrop);
        value.setPosition(area.left + area.width - inset - value.getLocalBounds().width, area.top + textDrop);
        target.draw(label);
        target.draw(value);
    }

    sf::Text hint = Line(menu.Hint(), std::max(layout.characterSize * 3 / 4, 8u), hintColour);
    hint.setPosition(layout.hintAt);
    Fit(hint, textWidth);
    target.draw(hint);
    target.setView(before);
}

void DrawNotice(sf::RenderTarget& target, const std::string& text)
{
    const sf::View before = target.getView();
    target.setView(PixelView(target));
    const sf::Vector2u size = target.getSize();
    // A thirtieth of the height, within 10 to 24: 480 pixels give 16, 200 give 10 and 1080 give
    // 24.
    const unsigned characterSize = std::clamp(size.y / 30, 10u, 24u);
    sf::Text line = Line(text, characterSize, textColour);
    Fit(line, static_cast<float>(size.x) - 2.f * characterSize);
    const float height = static_cast<float>(characterSize) * 1.8f;
    DrawRectangle(target, {0, static_cast<float>(size.y) - height, static_cast<float>(size.x), height}, panelColour);
    line.setPosition(static_cast<float>(characterSize), static_cast<float>(size.y) - height + characterSize * 0.3f);
    target.draw(line);
    target.setView(before);
}
