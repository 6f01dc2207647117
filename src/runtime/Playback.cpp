/*
 * Reaches the OpenAL device underneath the audio library, to pause its mixing and to ask how many
 * sources it holds. The device is looked up from the current context at each call and never kept,
 * so without one the pause and resume calls do nothing and the limit falls back to a default.
 */
#include "runtime/Playback.h"

#include <AL/alc.h>
#include <AL/alext.h>

bool AudioDeviceOpen()
{
    // The audio library makes its context current as soon as it has opened its device.
    return alcGetCurrentContext() != nullptr;
}

namespace
{
// The device's extension function of that name, null when it has none.
template <typename Function> Function DeviceFunction(ALCdevice* device, const char* name)
{
    // Pausing is an optional extension, so its functions are found at run time and callers must
    // test for null.
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device"))
        return nullptr;
    return reinterpret_cast<Function>(alcGetProcAddress(device, name));
}

ALCdevice* CurrentDevice()
{
    ALCcontext* context = alcGetCurrentContext();
    return context ? alcGetContextsDevice(context) : nullptr;
}
} // namespace

void PauseAudioDevice()
{
    if (const auto pause = DeviceFunction<LPALCDEVICEPAUSESOFT>(CurrentDevice(), "alcDevicePauseSOFT"))
        pause(CurrentDevice());
}

void ResumeAudioDevice()
{
    if (const auto resume = DeviceFunction<LPALCDEVICERESUMESOFT>(CurrentDevice(), "alcDeviceResumeSOFT"))
        resume(CurrentDevice());
}

std::size_t AudioSourceLimit()
{
    constexpr ALCint librarysDefault = 256;
    ALCdevice* device = CurrentDevice();
    ALCint mono = 0;
    ALCint stereo = 0;
    if (device)
    {
        alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &mono);
        alcGetIntegerv(device, ALC_STEREO_SOURCES, 1, &stereo);
    }
    // A device answering 255 mono and 1 stereo gives 256; without a device both stay 0 and the
    // default is taken.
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
