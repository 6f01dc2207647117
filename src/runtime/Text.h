#ifndef ORVANE_RUNTIME_TEXT_H
#define ORVANE_RUNTIME_TEXT_H

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

class FontManager;

// A text queued for the current frame on a named layer; dropped once the frame is drawn.
class Text
{
public:
    virtual ~Text() = default;

    // Resolves the font through the font manager, then draws.
    void Draw(sf::RenderTarget& target, FontManager& fonts);

    sf::Text text;
    std::string fontName; // empty: the default font
    std::string layer;
};

#endif
