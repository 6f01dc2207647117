/*
 * Reads the device and its source limit from OpenAL's current context at each call, caching
 * nothing; HasData asks the SFML source itself.
 */
#include "runtime/Playback.h"

#include <AL/alc.h>

bool AudioDeviceOpen()
{
    // The audio library makes its context current as soon as it has opened its device.
    return alcGetCurrentContext() != nullptr;
}

std::size_t AudioSourceLimit()
{
    constexpr ALCint librarysDefault = 256;
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    ALCint mono = 0;
    ALCint stereo = 0;
    if (device)
    {
        alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &mono);
        alcGetIntegerv(device, ALC_STEREO_SOURCES, 1, &stereo);
    }
    // Without a device both counts stay 0 and the default applies; 255 mono and 1 stereo give 256.
    return static_cast<std::size_t>(mono > 0 && stereo >= 0 ? mono + stereo : librarysDefault);
}

bool HasData(const sf::Sound& sound)
{
    return sound.getBuffer() != nullptr;
}

bool HasData(const sf::Music& music)
{
    return music.getChannelCount() > 0;
}
