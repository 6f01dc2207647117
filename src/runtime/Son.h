#ifndef ORVANE_RUNTIME_SON_H
#define ORVANE_RUNTIME_SON_H

#include "runtime/MediaLoaders.h"
#include "runtime/Playback.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <string>

// One sound decoded whole into memory. Not copyable: the sound plays the Son's own buffer.
class Son : public Playback<sf::Sound>
{
public:
    // No samples: playing it is silent.
    Son() = default;
    // Decodes the file through the loader; the applied volume is left alone until the first
    // SetVolume or change of the global volume.
    explicit Son(const std::string& file, const SoundBufferLoader& load = LoadSoundBufferResource);

    Son(const Son&) = delete;
    Son& operator=(const Son&) = delete;

    const std::string& GetFile() const { return file; }

private:
    sf::SoundBuffer buffer;
    std::string file;
};

#endif
