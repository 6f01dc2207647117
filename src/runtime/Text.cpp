#include "runtime/Text.h"

#include "runtime/FontManager.h"

void Text::Draw(sf::RenderTarget& target, FontManager& fonts)
{
    // Texts name their font; the manager loads it the first time it is asked for.
    const sf::Font& font = fonts.GetFont(fontName);
    // A font that failed to load has no family, and a font of bitmaps no letters at the sizes it
    // lacks; SFML would still draw a dot per character.
    if (font.getInfo().family.empty() || !fonts.HasLettersAt(fontName, text.getCharacterSize()))
        return;
    text.setFont(font);
    target.draw(text);
}
