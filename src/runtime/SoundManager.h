#ifndef ORVANE_RUNTIME_SOUNDMANAGER_H
#define ORVANE_RUNTIME_SOUNDMANAGER_H

#include "player/Singleton.h"

class Music;
class Son;

// Owns every sound and music being played: 16 sound channels, 16 music channels, the sounds and
// musics played without a channel, and the global volume.
class SoundManager : public Singleton<SoundManager>
{
public:
    virtual ~SoundManager() = default;

    float GetGlobalVolume() const { return globalVolume; }

private:
    float globalVolume = 100;
};

#endif
