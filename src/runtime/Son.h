#ifndef ORVANE_RUNTIME_SON_H
#define ORVANE_RUNTIME_SON_H

#include "runtime/Playback.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <memory>
#include <string>

// One sound decoded whole into memory, playing samples it shares with the other plays of its file.
// Not copyable: the samples keep track of the sounds that play them.
class Son : public Playback<sf::Sound>
{
public:
    // No samples: playing it is silent.
    Son() = default;
    // Plays the file's samples; the applied volume is left alone until the first SetVolume or
    // change of the global volume.
    Son(const std::string& file, std::shared_ptr<const sf::SoundBuffer> samples);

    Son(const Son&) = delete;
    Son& operator=(const Son&) = delete;

    const std::string& GetFile() const { return file; }

private:
    std::shared_ptr<const sf::SoundBuffer> buffer;
    std::string file;
};

#endif
