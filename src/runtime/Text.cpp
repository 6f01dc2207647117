#include "runtime/Text.h"

#include "runtime/FontManager.h"

sf::String FromLatin1(const std::string& text)
{
    std::basic_string<sf::Uint32> characters;
    characters.reserve(text.size());
    for (const char byte : text)
        characters += static_cast<unsigned char>(byte);
    return sf::String(characters);
}

void Text::Draw(sf::RenderTarget& target)
{
    // Texts name their font; the manager loads it the first time it is asked for.
    const sf::Font& font = FontManager::GetInstance()->GetFont(fontName);
    // A font that failed to load has no family; SFML would still draw a dot per character.
    if (font.getInfo().family.empty())
        return;
    text.setFont(font);
    target.draw(text);
}
