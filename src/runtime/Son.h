#ifndef ORVANE_RUNTIME_SON_H
#define ORVANE_RUNTIME_SON_H

#include "runtime/MediaLoaders.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <string>

// One sound decoded whole into memory. Not copyable: the sound plays the Son's own buffer.
class Son
{
public:
    // No samples: playing it is silent.
    Son() = default;
    // Decodes the file through the loader; the applied volume is left alone until the first
    // SetVolume or change of the global volume.
    explicit Son(const std::string& file, const SoundBufferLoader& load = LoadSoundBufferResource);
    virtual ~Son() = default;

    Son(const Son&) = delete;
    Son& operator=(const Son&) = delete;

    void Play() { sound.play(); }
    void Pause() { sound.pause(); }
    void Stop() { sound.stop(); }
    void SetLoop(bool loop) { sound.setLoop(loop); }
    bool GetLoop() const { return sound.getLoop(); }
    sf::SoundSource::Status GetStatus() const { return sound.getStatus(); }
    float GetAppliedVolume() const { return sound.getVolume(); }
    const std::string& GetFile() const { return file; }

    // Own volume, clamped to 0..100; the applied volume is own volume x global volume / 100.
    void SetVolume(float newVolume);
    float GetVolume() const { return volume; }
    void UpdateVolume();

private:
    sf::SoundBuffer buffer;
    sf::Sound sound;
    std::string file;
    float volume = 100;
};

#endif
