#include "runtime/SoundManager.h"

#include "diagnostics/Log.h"
#include "runtime/Music.h"
#include "runtime/Son.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <system_error>
#include <thread>

namespace
{
template <class T> using Owned = std::vector<std::unique_ptr<T>>;

template <class T> Owned<T> EmptyChannels()
{
    Owned<T> channels;
    for (int i = 0; i < SoundManager::channelCount; ++i)
        channels.push_back(std::make_unique<T>());
    return channels;
}

bool IsChannel(int channel)
{
    return channel >= 0 && channel < SoundManager::channelCount;
}

template <class T> T* OnChannel(Owned<T>& channels, int channel)
{
    if (!IsChannel(channel))
    {
        LogLine("return null");
        return nullptr;
    }
    return channels[channel].get();
}

template <class T> void PutOnChannel(Owned<T>& channels, int channel, std::unique_ptr<T> object)
{
    if (!IsChannel(channel))
        return;
    // A channel is never left without an object.
    channels[channel] = object ? std::move(object) : std::make_unique<T>();
}

template <class T> T* Append(Owned<T>& list, std::unique_ptr<T> object)
{
    if (!object)
        return nullptr;
    list.push_back(std::move(object));
    return list.back().get();
}

template <class T> void UpdateVolumes(Owned<T>& list, float globalVolume)
{
    for (auto& object : list)
        object->UpdateVolume(globalVolume);
}

template <class T> void StopEach(Owned<T>& list)
{
    for (auto& object : list)
        object->Stop();
}

// A music's stream thread sees a stop only between two of its short pauses: stopped one after the
// other, each would wait its turn. Stopped together, they all end in about the time of one.
void StopTogether(std::initializer_list<Owned<Music>*> lists)
{
    std::vector<std::thread> stoppers;
    for (Owned<Music>* list : lists)
        for (const std::unique_ptr<Music>& music : *list)
        {
            if (music->GetStatus() == sf::SoundSource::Stopped)
                continue;
            Music* const playing = music.get();
            try
            {
                stoppers.emplace_back([playing] { playing->Stop(); });
            }
            catch (const std::system_error&) // no thread to spare: this one waits its turn
            {
                playing->Stop();
            }
        }
    for (std::thread& stopper : stoppers)
        stopper.join();
}

template <class T> void RemoveStopped(Owned<T>& list)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const std::unique_ptr<T>& object)
                              { return object->GetStatus() == sf::SoundSource::Stopped; }),
               list.end());
}
} // namespace

float ClampVolume(float volume)
{
    return std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 100.f);
}

// The channels' objects open the audio device: the device can then tell its limit.
SoundManager::SoundManager(RessourcesLoader& loader)
    : loader(loader), buffers(loader), channelSounds(EmptyChannels<Son>()), channelMusics(EmptyChannels<Music>()),
      sourceLimit(AudioSourceLimit())
{
}

std::unique_ptr<Music> SoundManager::OpenMusic(const std::string& file)
{
    return LoadMusic(loader, file);
}

SoundManager::ResumesTheDevice::~ResumesTheDevice()
{
    ResumeAudioDevice();
}

SoundManager::~SoundManager()
{
    PauseAudioDevice();
    StopTogether({&musics, &channelMusics});
}

void SoundManager::SetGlobalVolume(float volume)
{
    globalVolume = ClampVolume(volume);
    UpdateVolumes(channelSounds, globalVolume);
    UpdateVolumes(channelMusics, globalVolume);
    UpdateVolumes(sounds, globalVolume);
    UpdateVolumes(musics, globalVolume);
}

Son* SoundManager::GetSoundOnChannel(int channel)
{
    return OnChannel(channelSounds, channel);
}

Music* SoundManager::GetMusicOnChannel(int channel)
{
    return OnChannel(channelMusics, channel);
}

void SoundManager::SetSoundOnChannel(int channel, std::unique_ptr<Son> sound)
{
    PutOnChannel(channelSounds, channel, std::move(sound));
}

void SoundManager::SetMusicOnChannel(int channel, std::unique_ptr<Music> music)
{
    PutOnChannel(channelMusics, channel, std::move(music));
}

Son* SoundManager::AddSound(std::unique_ptr<Son> sound)
{
    return Append(sounds, std::move(sound));
}

Music* SoundManager::AddMusic(std::unique_ptr<Music> music)
{
    return Append(musics, std::move(music));
}

// Every channel holds a source, and one more is kept for a channel's new object, made while the
// object it replaces still lives.
std::size_t SoundManager::MaxFreeSounds() const
{
    const std::size_t reserved = 2 * channelCount + 1;
    return sourceLimit > reserved ? sourceLimit - reserved : 0;
}

bool SoundManager::RoomForFreeSound()
{
    if (sounds.size() + musics.size() >= MaxFreeSounds())
        DropFinished();
    return sounds.size() + musics.size() < MaxFreeSounds();
}

bool SoundManager::RoomForFreeMusic()
{
    if (musics.size() >= maxFreeMusics)
        RemoveStopped(musics);
    return musics.size() < maxFreeMusics;
}

void SoundManager::DropFinished()
{
    RemoveStopped(sounds);
    RemoveStopped(musics);
}

void SoundManager::StopAll()
{
    StopTogether({&musics, &channelMusics});
    musics.clear();
    StopEach(sounds);
    sounds.clear();
    StopEach(channelSounds);
}
