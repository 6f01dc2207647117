#include "package/RessourcesLoader.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace
{
// Copies of the font bytes fonts were loaded from, never released (see LoadFont). Bytes equal to
// a copy already kept for the name reuse it, so loading a font again costs nothing more.
const std::string& KeepFontBytes(const std::string& name, const char* bytes, std::size_t size)
{
    static std::multimap<std::string, std::string> kept;
    const auto [first, last] = kept.equal_range(name);
    for (auto it = first; it != last; ++it)
        if (it->second.size() == size && std::equal(bytes, bytes + size, it->second.begin()))
            return it->second;
    return kept.emplace(name, std::string(bytes, size))->second;
}
} // namespace

void RessourcesLoader::Say(const std::string& message, const std::string& name)
{
    if (!message.empty())
        LogLine(message + name);
}

void RessourcesLoader::SetExeOV(const std::string& packageFileName)
{
    datFile.Read(packageFileName);
}

std::string RessourcesLoader::OnDisk(const std::string& name) const
{
    return mediaFolder.empty() || name.empty() || name.front() == '/' ? name : mediaFolder + "/" + name;
}

sf::Image RessourcesLoader::LoadImage(const std::string& name)
{
    // The internal message has no blank before the name.
    static const ResourceMessages messages{"Erreur lors de la récupération interne de l'image "_latin1,
                                           "Erreur lors du chargement interne de l'image"_latin1,
                                           "Erreur lors du chargement externe de l'image "_latin1};
    sf::Image image;
    Load(
        image, name, messages,
        [](sf::Image& loaded, const char* bytes, std::size_t size) { return loaded.loadFromMemory(bytes, size); },
        [](sf::Image& loaded, const std::string& file) { return loaded.loadFromFile(file); });
    return image;
}

// Fonts have no character size of their own here: texts choose theirs when drawn.
sf::Font RessourcesLoader::LoadFont(const std::string& name)
{
    // The internal message has no blank before the name.
    static const ResourceMessages messages{"Erreur lors de la récupération interne de la police "_latin1,
                                           "Erreur lors du chargement interne de la police"_latin1,
                                           "Erreur lors du chargement externe de la police "_latin1};
    sf::Font font;
    Load(
        font, name, messages,
        [&name](sf::Font& loaded, const char* bytes, std::size_t size)
        {
            const std::string& kept = KeepFontBytes(name, bytes, size);
            return loaded.loadFromMemory(kept.data(), kept.size());
        },
        [](sf::Font& loaded, const std::string& file) { return loaded.loadFromFile(file); });
    return font;
}

std::string RessourcesLoader::LoadPlainText(const std::string& name)
{
    if (datFile.ContainsFile(name))
    {
        const std::optional<std::string> bytes = datFile.GetFile(name);
        if (!bytes)
        {
            Say("Erreur lors de la récupération interne du fichier "_latin1, name);
            return {};
        }
        return bytes->substr(0, bytes->find('\0'));
    }

    LogLine("fichier externe");
    std::ifstream file(OnDisk(name));
    std::string text;
    for (std::string line; file && std::getline(file, line);)
        text += line;
    // A directory opens but cannot be read.
    if (!file.is_open() || file.bad())
    {
        Say("Erreur lors de la lecture externe du fichier "_latin1, name);
        return {};
    }
    return text;
}
