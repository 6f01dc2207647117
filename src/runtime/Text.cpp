#include "runtime/Text.h"

#include "runtime/FontManager.h"

void Text::Draw(sf::RenderTarget& target)
{
    // Texts name their font; the manager loads it the first time it is asked for.
    text.setFont(FontManager::GetInstance()->GetFont(fontName));
    target.draw(text);
}
