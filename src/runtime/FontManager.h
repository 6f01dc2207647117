#ifndef ORVANE_RUNTIME_FONTMANAGER_H
#define ORVANE_RUNTIME_FONTMANAGER_H

#include "runtime/MediaLoaders.h"

#include <SFML/Graphics/Font.hpp>

#include <deque>
#include <string>
#include <vector>

// Fonts loaded by file name the first time a text asks for them, kept until the end of the game.
// A returned font keeps its address for the manager's whole life.
class FontManager
{
public:
    // Fonts from the resource loader (not owned), the embedded one as the default.
    explicit FontManager(RessourcesLoader& loader);
    FontManager(FontLoader load, DefaultFontProvider defaultFont);
    virtual ~FontManager() = default;

    // The empty name gives the default font. A font that fails to load stays in the list,
    // without glyphs, and is not tried again.
    const sf::Font& GetFont(const std::string& name);

private:
    FontLoader load;
    DefaultFontProvider defaultFont;
    std::vector<std::string> fontNames;
    std::deque<sf::Font> fonts; // parallel to fontNames; a deque never moves its elements
};

#endif
