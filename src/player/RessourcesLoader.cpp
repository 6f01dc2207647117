#include "player/RessourcesLoader.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "runtime/MediaLoaders.h"
#include "runtime/Music.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

namespace
{
// What to print, followed by the resource name, when each way of loading a kind fails.
struct KindMessages
{
    std::string retrieval;    // the package has the entry but it could not be extracted
    std::string internalLoad; // the extracted bytes could not be decoded
    std::string externalLoad; // the file on disk could not be loaded
};

void Say(const std::string& message)
{
    LogLine(message);
}

// The package entry when there is one, else the file on disk; every failure says so and leaves
// the resource as its failed load left it.
template <class Resource, class FromMemory, class FromFile>
Resource LoadResource(DatFile& datFile, const std::string& name, const KindMessages& messages, FromMemory fromMemory,
                      FromFile fromFile)
{
    Resource resource;
    if (datFile.ContainsFile(name))
    {
        const char* bytes = datFile.GetFile(name);
        if (!bytes)
            Say(messages.retrieval + name);
        if (!bytes || !fromMemory(resource, bytes, datFile.GetExtractedSize()))
            Say(messages.internalLoad + name);
    }
    else if (!fromFile(resource, name))
        Say(messages.externalLoad + name);
    return resource;
}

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

void RessourcesLoader::SetExeOV(const std::string& packageFileName)
{
    datFile.Read(packageFileName);
}

sf::Image RessourcesLoader::LoadImage(const std::string& name)
{
    // The internal message has no blank before the name.
    static const KindMessages messages{"Erreur lors de la récupération interne de l'image "_latin1,
                                       "Erreur lors du chargement interne de l'image"_latin1,
                                       "Erreur lors du chargement externe de l'image "_latin1};
    return LoadResource<sf::Image>(
        datFile, name, messages,
        [](sf::Image& image, const char* bytes, std::size_t size) { return image.loadFromMemory(bytes, size); },
        [](sf::Image& image, const std::string& file) { return image.loadFromFile(file); });
}

sf::SoundBuffer RessourcesLoader::LoadSoundBuffer(const std::string& name)
{
    static const KindMessages messages{"Erreur lors de la récupération interne du son "_latin1,
                                       "Erreur lors du chargement interne du son "_latin1,
                                       "Erreur lors du chargement externe du son "_latin1};
    return LoadResource<sf::SoundBuffer>(
        datFile, name, messages,
        [](sf::SoundBuffer& sound, const char* bytes, std::size_t size)
        { return DecodeSoundBytes(sound, bytes, size); },
        [](sf::SoundBuffer& sound, const std::string& file) { return DecodeSoundFile(sound, file); });
}

// Fonts have no character size of their own here: texts choose theirs when drawn.
sf::Font RessourcesLoader::LoadFont(const std::string& name)
{
    // The internal message has no blank before the name.
    static const KindMessages messages{"Erreur lors de la récupération interne de la police "_latin1,
                                       "Erreur lors du chargement interne de la police"_latin1,
                                       "Erreur lors du chargement externe de la police "_latin1};
    return LoadResource<sf::Font>(
        datFile, name, messages,
        [&name](sf::Font& font, const char* bytes, std::size_t size)
        {
            const std::string& kept = KeepFontBytes(name, bytes, size);
            return font.loadFromMemory(kept.data(), kept.size());
        },
        [](sf::Font& font, const std::string& file) { return font.loadFromFile(file); });
}

std::unique_ptr<Music> RessourcesLoader::LoadMusic(const std::string& name)
{
    // The music keeps its own copy of the bytes: it streams them while it plays.
    auto music = std::make_unique<Music>();
    static const KindMessages messages{"", "Erreur lors du chargement interne de la musique "_latin1,
                                       "Erreur lors du chargement externe de la musique "_latin1};
    if (datFile.ContainsFile(name))
    {
        const char* bytes = datFile.GetFile(name);
        if (bytes)
            music->SetBuffer(bytes, datFile.GetExtractedSize());
        if (!bytes || !music->OpenFromMemory(datFile.GetExtractedSize()))
            Say(messages.internalLoad + name);
    }
    else if (!music->OpenFromFile(name))
        Say(messages.externalLoad + name);
    return music;
}

std::string RessourcesLoader::LoadPlainText(const std::string& name)
{
    static const KindMessages messages{"Erreur lors de la récupération interne du fichier "_latin1, "",
                                       "Erreur lors de la lecture externe du fichier "_latin1};
    if (datFile.ContainsFile(name))
    {
        const char* bytes = datFile.GetFile(name);
        if (!bytes)
        {
            Say(messages.retrieval + name);
            return {};
        }
        return std::string(bytes, std::find(bytes, bytes + datFile.GetExtractedSize(), '\0'));
    }

    LogLine("fichier externe");
    std::ifstream file(name);
    std::string text;
    for (std::string line; file && std::getline(file, line);)
        text += line;
    // A directory opens but cannot be read.
    if (!file.is_open() || file.bad())
    {
        Say(messages.externalLoad + name);
        return {};
    }
    return text;
}
