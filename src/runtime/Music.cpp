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

void Music::SetBuffer(const char* bytes, std::size_t size)
{
    data.assign(bytes, bytes + size);
}

bool Music::OpenFromMemory(std::size_t size)
{
    const std::size_t length = std::min(size, data.size());
    sf::InputSoundFile header;
    return header.openFromMemory(data.data(), length) && HasPlayableFormat(header) &&
           source.openFromMemory(data.data(), length);
}
