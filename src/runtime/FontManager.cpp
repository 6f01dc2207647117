#include "runtime/FontManager.h"

#include "package/RessourcesLoader.h"

#include <algorithm>
#include <utility>

FontManager::FontManager(RessourcesLoader& loader)
    : FontManager([&loader](const std::string& name) { return loader.LoadFont(name); }, DefaultFontResource)
{
}

FontManager::FontManager(FontLoader load, DefaultFontProvider defaultFont)
    : load(std::move(load)), defaultFont(std::move(defaultFont))
{
}

const sf::Font& FontManager::GetFont(const std::string& name)
{
    if (name.empty())
        return defaultFont();

    const auto found = std::find(fontNames.begin(), fontNames.end(), name);
    if (found != fontNames.end())
        return fonts[found - fontNames.begin()];

    fontNames.push_back(name);
    fonts.push_back(load(name));
    return fonts.back();
}
