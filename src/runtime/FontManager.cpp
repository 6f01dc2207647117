/*
 * Resolves font names to loaded fonts on first use. GetFont and HasLettersAt both go through Find,
 * which searches the known names in order and, on a miss, loads the font and reads its bitmap
 * sizes, so either call may be the one that loads. The empty name bypasses this cache and uses the
 * default provider.
 */
#include "runtime/FontManager.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "model/NumberText.h"
#include "package/RessourcesLoader.h"

#include <algorithm>
#include <utility>

namespace
{
std::string LackMessage(const std::string& name, const std::vector<unsigned>& sizes, unsigned asked)
{
    if (sizes.empty())
        return "La police \"" + name + "\" n'a de lettres à aucune taille : ses textes ne sont pas affichés."_latin1;
    return "La police \"" + name + "\" n'a de lettres qu'aux tailles " + JoinedNumbers(sizes, " et ") +
           " : les textes d'une autre taille (ici " + std::to_string(asked) + ") ne sont pas affichés."_latin1;
}
} // namespace

FontManager::FontManager(RessourcesLoader& loader)
    : FontManager([&loader](const std::string& name) { return loader.LoadFont(name); }, DefaultFontResource,
                  [&loader](const std::string& name) { return ReadFontSizes(loader, name); })
{
}

FontManager::FontManager(FontLoader load, DefaultFontProvider defaultFont, FontSizesReader readSizes)
    : load(std::move(load)), defaultFont(std::move(defaultFont)), readSizes(std::move(readSizes))
{
}

const sf::Font& FontManager::GetFont(const std::string& name)
{
    if (name.empty())
        return defaultFont();
    return Find(name).font;
}

bool FontManager::HasLettersAt(const std::string& name, unsigned characterSize)
{
    if (name.empty())
        return true;
    LoadedFont& loaded = Find(name);
    const std::optional<std::vector<unsigned>>& sizes = loaded.bitmapSizes;
    // The search relies on sizes in increasing order. With sizes 8 and 16, asking for 12 fails; a
    // font without a size list passes at any size.
    if (!sizes || std::binary_search(sizes->begin(), sizes->end(), characterSize))
        return true;
    // The flag is per font, so a second missing size is refused silently.
    if (!loaded.lackLogged)
        EcrireLog("Chargement", LackMessage(name, *sizes, characterSize));
    loaded.lackLogged = true;
    return false;
}

FontManager::LoadedFont& FontManager::Find(const std::string& name)
{
    const auto found = std::find(fontNames.begin(), fontNames.end(), name);
    if (found != fontNames.end())
        return fonts[static_cast<std::size_t>(found - fontNames.begin())];

    fontNames.push_back(name);
    LoadedFont& loaded = fonts.emplace_back();
    loaded.font = load(name);
    // An empty family name is taken as a failed load: the sizes stay unset and HasLettersAt
    // answers true.
    if (!loaded.font.getInfo().family.empty() && readSizes)
        loaded.bitmapSizes = readSizes(name);
    return loaded;
}
