#ifndef ORVANE_RUNTIME_FONTMANAGER_H
#define ORVANE_RUNTIME_FONTMANAGER_H

#include "runtime/MediaLoaders.h"

#include <SFML/Graphics/Font.hpp>

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Fonts loaded by file name the first time a text asks for them, kept until the end of the game.
// A returned font keeps its address for the manager's whole life.
class FontManager
{
public:
    // Fonts from the resource loader (not owned), the embedded one as the default.
    explicit FontManager(RessourcesLoader& loader);
    FontManager(FontLoader load, DefaultFontProvider defaultFont, FontSizesReader readSizes);
    virtual ~FontManager() = default;

    // The empty name gives the default font. A font that fails to load stays in the list,
    // without glyphs, and is not tried again.
    const sf::Font& GetFont(const std::string& name);

    // Whether a text of that character size shows letters in the font: a font of bitmaps has
    // letters only at the sizes it holds, and would draw a dot for every character at any other.
    // The first time a font is asked for a size it lacks, the log names the sizes it has.
    bool HasLettersAt(const std::string& name, unsigned characterSize);

private:
    struct LoadedFont
    {
        sf::Font font;
        std::optional<std::vector<unsigned>> bitmapSizes; // nothing for a font of outlines
        bool lackLogged = false;
    };

    LoadedFont& Find(const std::string& name);

    FontLoader load;
    DefaultFontProvider defaultFont;
    FontSizesReader readSizes;
    std::vector<std::string> fontNames;
    std::deque<LoadedFont> fonts; // parallel to fontNames; a deque never moves its elements
};

#endif
