#ifndef ORVANE_RUNTIME_PLAYBACK_H
#define ORVANE_RUNTIME_PLAYBACK_H

#include "runtime/SoundManager.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>

#include <cstddef>

// Whether the audio library could open an output device. Without one (no sound card, a back-end
// that fails to open) every sound and music stays silent and stopped and nothing else changes:
// they then leave the library alone, since it could only answer with errors and undefined values.
bool AudioDeviceOpen();

// Stops and restarts the device's mixing. While the mixer runs, every source that goes waits for
// it, which can add up to seconds when a game's sounds and musics all go at once: they go while
// it is paused.
void PauseAudioDevice();
void ResumeAudioDevice();

// How many sources (sounds and musics, playing or not) the audio library's device can hold at
// once, as the device says; 256, the library's usual figure, when it cannot say.
std::size_t AudioSourceLimit();

// Whether the source has something to play: a sound its buffer, a music an opened stream.
bool HasData(const sf::Sound& sound);
bool HasData(const sf::Music& music);

// What sounds (Son) and musics share: the control of their audio library source, whose state is
// always asked of the library itself, and the volume model.
template <class Source> class Playback
{
public:
    virtual ~Playback() = default;

    // Playing a paused source resumes it; a stopped or finished one starts again from its beginning.
    // A stream that played to its end stays at its end until stopped, so it is stopped first.
    void Play()
    {
        if (!AudioDeviceOpen() || !HasData(source))
            return;
        if (source.getStatus() == sf::SoundSource::Stopped)
            source.stop();
        source.play();
    }
    void Pause()
    {
        if (AudioDeviceOpen())
            source.pause();
    }
    void Stop()
    {
        if (AudioDeviceOpen())
            source.stop();
    }
    void SetLoop(bool loop)
    {
        if (AudioDeviceOpen())
            source.setLoop(loop);
    }
    bool GetLoop() const { return AudioDeviceOpen() && source.getLoop(); }
    sf::SoundSource::Status GetStatus() const
    {
        return AudioDeviceOpen() ? source.getStatus() : sf::SoundSource::Stopped;
    }
    // Seconds from the beginning; 0 when stopped or without an audio device.
    float GetPlayingOffset() const { return AudioDeviceOpen() ? source.getPlayingOffset().asSeconds() : 0.f; }

    // Own volume, clamped to 0..100; the applied volume is own volume x global volume (the sound
    // manager's) / 100.
    void SetVolume(float newVolume, float globalVolume)
    {
        volume = ClampVolume(newVolume);
        UpdateVolume(globalVolume);
    }
    float GetVolume() const { return volume; }
    void UpdateVolume(float globalVolume)
    {
        applied = volume * globalVolume / 100.f;
        if (AudioDeviceOpen())
            source.setVolume(applied);
    }
    // What the audio library was last given: full until the first SetVolume or change of the global
    // volume. (The library keeps it as a gain and gives it back rounded.)
    float GetAppliedVolume() const { return applied; }

protected:
    Playback() = default;
    Source source;

private:
    float volume = 100;
    float applied = 100; // the library's own default
};

#endif
