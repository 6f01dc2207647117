#include "runtime/Playback.h"

#include <AL/alc.h>

bool AudioDeviceOpen()
{
    // The audio library makes its context current as soon as it has opened its device.
    return alcGetCurrentContext() != nullptr;
}

bool HasData(const sf::Sound& sound)
{
    return sound.getBuffer() != nullptr;
}

bool HasData(const sf::Music& music)
{
    return music.getChannelCount() > 0;
}
