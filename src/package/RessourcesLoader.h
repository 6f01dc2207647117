#ifndef ORVANE_PACKAGE_RESSOURCESLOADER_H
#define ORVANE_PACKAGE_RESSOURCESLOADER_H

#include "package/DatFile.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cstddef>
#include <optional>
#include <string>

// What to print, followed by the resource name, when each way of loading a kind of resource
// fails; an empty text prints nothing.
struct ResourceMessages
{
    std::string retrieval;    // the package has the entry but it could not be extracted
    std::string internalLoad; // the extracted bytes could not be decoded
    std::string externalLoad; // the file on disk could not be loaded
};

// Turns a resource name into a loaded resource: from the package when it holds an entry of that
// name, else from the file of that name in the working directory. Failures print one line and
// still leave an (empty) resource. A game's media keep one for the whole game (runtime/GameMedia.h).
class RessourcesLoader
{
public:
    virtual ~RessourcesLoader() = default;

    void SetExeOV(const std::string& packageFileName);
    // Where files the package does not hold are looked for: the working directory, as the player
    // has it, unless a tool playing from elsewhere names the game's own folder here.
    void SetMediaFolder(const std::string& folder) { mediaFolder = folder; }
    // The path a file the package does not hold is read from.
    std::string OnDisk(const std::string& name) const;

    sf::Image LoadImage(const std::string& name);
    // A font read from the package keeps reading the bytes it was loaded from; the loader keeps a
    // copy of them, per name and content, until the program ends, so the font (and its copies) may
    // live as long as anything else.
    sf::Font LoadFont(const std::string& name);
    std::string LoadPlainText(const std::string& name);

    // Any other kind: fromMemory(resource, bytes, size) decodes the package entry, fromFile(resource,
    // name) loads the file; each says whether it succeeded.
    template <class Resource, class FromMemory, class FromFile>
    void Load(Resource& resource, const std::string& name, const ResourceMessages& messages, FromMemory fromMemory,
              FromFile fromFile)
    {
        if (datFile.ContainsFile(name))
        {
            const std::optional<std::string> bytes = datFile.GetFile(name);
            if (!bytes)
                Say(messages.retrieval, name);
            if (!bytes || !fromMemory(resource, bytes->data(), bytes->size()))
                Say(messages.internalLoad, name);
        }
        else if (!fromFile(resource, OnDisk(name)))
            Say(messages.externalLoad, name);
    }

    // The same for a resource that reads its package entry bit by bit while it lives:
    // fromEntry(resource, entryBytes).
    template <class Resource, class FromEntry, class FromFile>
    void Stream(Resource& resource, const std::string& name, const ResourceMessages& messages, FromEntry fromEntry,
                FromFile fromFile)
    {
        if (const std::optional<EntryBytes> entry = datFile.Locate(name))
        {
            if (!fromEntry(resource, *entry))
                Say(messages.internalLoad, name);
        }
        else if (!fromFile(resource, OnDisk(name)))
            Say(messages.externalLoad, name);
    }

    DatFile& GetDatFile() { return datFile; }
    const DatFile& GetDatFile() const { return datFile; }

private:
    static void Say(const std::string& message, const std::string& name);

    DatFile datFile;
    std::string mediaFolder;
};

#endif
