#include "runtime/MediaLoaders.h"

#include "player/RessourcesLoader.h"
#include "runtime/DefaultFont.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/Err.hpp>

#include <algorithm>
#include <ostream>
#include <vector>

sf::Image LoadImageResource(const std::string& name)
{
    return RessourcesLoader::GetInstance()->LoadImage(name);
}

sf::SoundBuffer LoadSoundBufferResource(const std::string& name)
{
    return RessourcesLoader::GetInstance()->LoadSoundBuffer(name);
}

sf::Font LoadFontResource(const std::string& name)
{
    return RessourcesLoader::GetInstance()->LoadFont(name);
}

const sf::Font& DefaultFontResource()
{
    return DefaultFont();
}

namespace
{
bool DecodeOpenedSound(sf::SoundBuffer& buffer, sf::InputSoundFile& file)
{
    if (file.getSampleCount() > maxSoundSamples)
    {
        sf::err() << "Failed to load sound: its " << file.getSampleCount() << " samples are more than the "
                  << maxSoundSamples << " a sound may hold (play it as a music)" << std::endl;
        return false;
    }
    std::vector<sf::Int16> samples;
    // Only address space: pages are touched as samples arrive.
    samples.reserve(static_cast<std::size_t>(file.getSampleCount()));
    std::vector<sf::Int16> chunk(1 << 16);
    while (samples.size() < maxSoundSamples)
    {
        const sf::Uint64 read =
            file.read(chunk.data(), std::min<std::size_t>(chunk.size(), maxSoundSamples - samples.size()));
        if (read == 0)
            break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(read));
    }
    return buffer.loadFromSamples(samples.data(), samples.size(), file.getChannelCount(), file.getSampleRate());
}
} // namespace

bool DecodeSoundFile(sf::SoundBuffer& buffer, const std::string& path)
{
    sf::InputSoundFile file;
    return file.openFromFile(path) && DecodeOpenedSound(buffer, file);
}

bool DecodeSoundBytes(sf::SoundBuffer& buffer, const void* bytes, std::size_t size)
{
    sf::InputSoundFile file;
    return file.openFromMemory(bytes, size) && DecodeOpenedSound(buffer, file);
}
