#ifndef ORVANE_RUNTIME_MUSIC_H
#define ORVANE_RUNTIME_MUSIC_H

#include <SFML/Audio/Music.hpp>

#include <cstddef>
#include <string>
#include <vector>

// A streamed music. A music read from the package keeps its own copy of the file's bytes for as
// long as it exists, since the stream reads them from the audio thread while it plays.
class Music
{
public:
    virtual ~Music() = default;

    bool OpenFromFile(const std::string& path);
    void SetBuffer(const char* bytes, std::size_t size);
    bool OpenFromMemory(std::size_t size);

    void Play() { music.play(); }
    void Pause() { music.pause(); }
    void Stop() { music.stop(); }
    void SetLoop(bool loop) { music.setLoop(loop); }
    bool GetLoop() const { return music.getLoop(); }
    sf::SoundSource::Status GetStatus() const { return music.getStatus(); }
    float GetAppliedVolume() const { return music.getVolume(); }

    // Own volume, clamped to 0..100; the applied volume is own volume x global volume / 100.
    void SetVolume(float newVolume);
    float GetVolume() const { return volume; }
    void UpdateVolume();

private:
    sf::Music music;
    std::vector<char> data;
    float volume = 100;
};

#endif
