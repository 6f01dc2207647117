#ifndef ORVANE_RUNTIME_SOUNDMANAGER_H
#define ORVANE_RUNTIME_SOUNDMANAGER_H

#include "runtime/SoundBuffers.h"

#include <string>

#include <memory>
#include <vector>

class Music;
class Son;

// Volumes live on a 0..100 scale; anything else (NaN included) is brought back to it.
float ClampVolume(float volume);

// Owns every sound and music being played: 16 sound channels, 16 music channels, the sounds and
// musics played without a channel, the global volume, and the decoded samples of the game's sounds.
// A channel always holds an object (an empty one until something is played on it), so instructions
// never meet a missing channel.
//
// The audio library holds a limited number of sources (every sound and music, each channel's
// included) and streams each music on a thread of its own: the sounds and musics played without a
// channel are bounded so that neither runs out.
class SoundManager
{
public:
    static constexpr int channelCount = 16;
    // As many as there are music channels: a game plays one or two at once.
    static constexpr std::size_t maxFreeMusics = channelCount;

    // Sounds and musics from the resource loader (not owned).
    explicit SoundManager(RessourcesLoader& loader);
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    virtual ~SoundManager();

    float GetGlobalVolume() const { return globalVolume; }
    // Stores the clamped volume and re-applies it to every sound and music.
    void SetGlobalVolume(float volume);

    // The object on the channel, or null (after logging "return null") outside 0..15.
    Son* GetSoundOnChannel(int channel);
    Music* GetMusicOnChannel(int channel);
    // Destroys, and so stops, what the channel held and keeps the new object. Outside 0..15 the
    // channels are left alone and the given object is destroyed.
    void SetSoundOnChannel(int channel, std::unique_ptr<Son> sound);
    void SetMusicOnChannel(int channel, std::unique_ptr<Music> music);

    // Whether the library has a source left for one more sound or music played without a channel
    // (at most MaxFreeSounds() of them), and whether one more music may stream (at most
    // maxFreeMusics). Finished ones are let go first to make room.
    bool RoomForFreeSound();
    bool RoomForFreeMusic();
    std::size_t MaxFreeSounds() const;

    // Sounds and musics played without a channel: kept until they stop.
    Son* AddSound(std::unique_ptr<Son> sound);
    Music* AddMusic(std::unique_ptr<Music> music);
    const std::vector<std::unique_ptr<Son>>& GetSounds() const { return sounds; }
    const std::vector<std::unique_ptr<Music>>& GetMusics() const { return musics; }

    // Once per frame: destroys the free sounds, then the free musics, that have stopped.
    void DropFinished();
    // Between scenes: stops and destroys the free musics, stops the music channels, stops and
    // destroys the free sounds, stops the sound channels. Channels keep their objects.
    void StopAll();

    SoundBuffers& Buffers() { return buffers; }
    // A music of that file, ready to stream (empty, after a message, when it cannot be opened).
    std::unique_ptr<Music> OpenMusic(const std::string& file);

private:
    // The manager's sounds and musics go while the audio device's mixer is paused (each source
    // would wait for the mixer): the destructor pauses it, and this, destroyed last, resumes it.
    struct ResumesTheDevice
    {
        ResumesTheDevice() = default;
        ResumesTheDevice(const ResumesTheDevice&) = delete;
        ResumesTheDevice& operator=(const ResumesTheDevice&) = delete;
        ~ResumesTheDevice();
    };

    ResumesTheDevice resumesTheDevice;
    RessourcesLoader& loader;
    SoundBuffers buffers; // before the sounds, so that the sounds playing them go first
    std::vector<std::unique_ptr<Music>> musics;
    std::vector<std::unique_ptr<Son>> sounds;
    std::vector<std::unique_ptr<Son>> channelSounds;
    std::vector<std::unique_ptr<Music>> channelMusics;
    float globalVolume = 100;
    std::size_t sourceLimit;
};

#endif
