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

// The audio library asks each of its readers in turn whether a stream is theirs, the FLAC one first,
// and that one reads the whole of a stream that is not FLAC in search of it: a WAV entry is shown
// to them by its start alone, which holds its header, and whole once it is open.
std::uint64_t ProbedSize(const EntryBytes& entry)
{
    constexpr std::uint64_t wavHeaderRoom = std::uint64_t(1) << 20;
    char start[4] = {};
    const bool wav = entry.size >= sizeof start && entry.file->ReadWhole(entry.offset, start, sizeof start) &&
                     std::equal(start, start + sizeof start, "RIFF");
    return wav ? std::min(entry.size, wavHeaderRoom) : entry.size;
}
} // namespace

bool Music::OpenFromFile(const std::string& path)
{
    sf::InputSoundFile header;
    return header.openFromFile(path) && HasPlayableFormat(header) && source.openFromFile(path);
}

bool Music::OpenFromEntry(const EntryBytes& entry)
{
    const std::uint64_t probed = ProbedSize(entry);
    EntryStream headerStream(entry, probed);
    sf::InputSoundFile header;
    if (!header.openFromStream(headerStream) || !HasPlayableFormat(header))
        return false;
    stream = EntryStream(entry, probed);
    const bool opened = source.openFromStream(stream);
    stream.ShowWhole();
    return opened;
}

sf::Int64 EntryStream::read(void* data, sf::Int64 size)
{
    if (!entry.file || size < 0)
        return -1;
    const sf::Int64 wanted = std::min(size, static_cast<sf::Int64>(shown) - position);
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
    if (to < 0 || to > static_cast<sf::Int64>(shown))
        return -1;
    position = to;
    return position;
}
