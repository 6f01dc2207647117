#include "runtime/Music.h"

#include "runtime/MediaLoaders.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <algorithm>

namespace
{
// The stream sizes its buffer from the header as soon as it opens, so the header is read first on
// its own.
bool HasPlayableFormat(const sf::InputSoundFile& header)
{
    return IsPlayableFormat(header.getSampleRate(), header.getChannelCount());
}
} // namespace

bool Music::OpenFromFile(const std::string& path)
{
    sf::InputSoundFile header;
    return header.openFromFile(path) && HasPlayableFormat(header) && source.openFromFile(path);
}

bool Music::OpenFromEntry(const EntryBytes& entry)
{
    EntryStream headerStream(entry);
    sf::InputSoundFile header;
    if (!header.openFromStream(headerStream) || !HasPlayableFormat(header))
        return false;
    stream = EntryStream(entry);
    return source.openFromStream(stream);
}

sf::Int64 EntryStream::read(void* data, sf::Int64 size)
{
    if (!entry.file || size < 0)
        return -1;
    const sf::Int64 wanted = std::min(size, static_cast<sf::Int64>(entry.size) - position);
    if (wanted <= 0)
        return 0;
    const std::int64_t count = entry.file->ReadAt(entry.offset + static_cast<std::uint64_t>(position),
                                                  static_cast<char*>(data), static_cast<std::size_t>(wanted));
    // A package cut short since its table was read ends the entry early: an error, not its end,
    // which the decoder would wait for.
    if (count <= 0)
        return -1;
    position += count;
    return count;
}

sf::Int64 EntryStream::seek(sf::Int64 to)
{
    if (to < 0 || to > static_cast<sf::Int64>(entry.size))
        return -1;
    position = to;
    return position;
}
