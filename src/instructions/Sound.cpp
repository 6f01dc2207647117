// Sounds and musics: played without a channel (then out of reach: they play to their end and the
// scene drops them) or on one of 16 channels per kind (then controlled and tested by channel), and
// their volumes. A sound is decoded whole when first played; a music is streamed.
#include "diagnostics/Latin1.h"
#include "instructions/Registration.h"
#include "instructions/Shapes.h"
#include "runtime/GameMedia.h"
#include "runtime/Music.h"
#include "runtime/RuntimeScene.h"
#include "runtime/Son.h"
#include "runtime/SoundManager.h"

#include <memory>
#include <optional>

namespace
{
// ---- Channels ------------------------------------------------------------------------------

// What a channel outside 0..15 is reported as, by what the instruction does with the channel.
const char* const playSoundChannel = "Canal invalide pour jouer le son";
const char* const playMusicChannel = "Canal invalide pour jouer la musique"; // volumes of both kinds too
const char* const testSoundChannel = "Canal invalide pour tester le son";
const char* const testMusicChannel = "Canal invalide pour tester la musique";

// Parameter `index` truncated toward zero, when it is a channel; otherwise (NaN, infinities and
// numbers beyond int included) nothing, after reporting `message`.
std::optional<int> Channel(RuntimeScene& scene, const BoundInstruction& instruction, int index, const Evaluateur& eval,
                           const char* message)
{
    const std::optional<int> channel = TruncToInt(NumberParam(instruction, index, eval));
    if (channel && *channel >= 0 && *channel < SoundManager::channelCount)
        return channel;
    scene.errors.Add(message, "", "", -1, 1);
    return std::nullopt;
}

template <class Media> Media& OnChannel(SoundManager& manager, int channel);
template <> Son& OnChannel<Son>(SoundManager& manager, int channel)
{
    return *manager.GetSoundOnChannel(channel);
}
template <> Music& OnChannel<Music>(SoundManager& manager, int channel)
{
    return *manager.GetMusicOnChannel(channel);
}

void PutOnChannel(SoundManager& manager, int channel, std::unique_ptr<Son> sound)
{
    manager.SetSoundOnChannel(channel, std::move(sound));
}
void PutOnChannel(SoundManager& manager, int channel, std::unique_ptr<Music> music)
{
    manager.SetMusicOnChannel(channel, std::move(music));
}

// ---- Playback ------------------------------------------------------------------------------

std::unique_ptr<Son> LoadSound(SoundManager& manager, const BoundInstruction& action)
{
    const std::string file = PlainParam(action, 0);
    return std::make_unique<Son>(file, manager.Buffers().Get(file));
}

std::unique_ptr<Music> LoadMusic(SoundManager& manager, const BoundInstruction& action)
{
    return manager.OpenMusic(PlainParam(action, 0));
}

// Whether the audio library can take one more sound (or music) played without a channel; when not,
// reports it once.
bool RoomToPlayFree(RuntimeScene& scene, bool music)
{
    SoundManager& manager = scene.Media().sounds;
    if (music && !manager.RoomForFreeMusic())
    {
        scene.errors.Add("Musique non jouée : au plus "_latin1 + std::to_string(SoundManager::maxFreeMusics) +
                             " musiques jouent à la fois sans canal."_latin1,
                         "", "", -1, 1);
        return false;
    }
    if (manager.RoomForFreeSound())
        return true;
    scene.errors.Add(
        (music ? "Musique non jouée"_latin1 : "Son non joué"_latin1) + " : au plus " +
            std::to_string(manager.MaxFreeSounds()) +
            " sons et musiques jouent à la fois sans canal, autant que la bibliothèque audio le permet."_latin1,
        "", "", -1, 1);
    return false;
}

// The steps after loading, in order: start, store (`store` keeps the object and gives it back),
// loop when parameter `loop` is yes, own volume from parameter `loop` + 1 when the instruction has
// it, 100 for an empty text.
template <class Media, class Store>
bool Play(SoundManager& manager, std::unique_ptr<Media> media, Store store, const BoundInstruction& action, int loop,
          const Evaluateur& eval)
{
    media->Play();
    Media& stored = store(std::move(media));
    if (YesNoParam(action, loop))
        stored.SetLoop(true);
    const int volume = loop + 1;
    if (static_cast<std::size_t>(volume) < action.parameters.size())
        stored.SetVolume(PlainParam(action, volume).empty() ? 100.f : NumberParam(action, volume, eval),
                         manager.GetGlobalVolume());
    return true;
}

// Play on the channel of parameter 1 after the channel check; loop and volume in parameters 2, 3.
template <class Media>
bool PlayOnChannel(RuntimeScene& scene, const BoundInstruction& action, const Evaluateur& eval,
                   std::unique_ptr<Media> (*load)(SoundManager&, const BoundInstruction&), const char* message)
{
    const std::optional<int> channel = Channel(scene, action, 1, eval, message);
    if (!channel)
        return true;
    SoundManager& manager = scene.Media().sounds;
    return Play(
        manager, load(manager, action),
        [&](std::unique_ptr<Media> media) -> Media&
        {
            PutOnChannel(manager, *channel, std::move(media));
            return OnChannel<Media>(manager, *channel);
        },
        action, 2, eval);
}

// ---- Volumes -------------------------------------------------------------------------------

// `current` changed by the number of parameter `index` and the sign of parameter `index` + 1,
// an empty sign counting as "="; nothing for any other sign.
std::optional<double> ModifiedVolume(double current, const BoundInstruction& action, int index, const Evaluateur& eval)
{
    return Modified(current, ReadModifySignEmptyIsSet(action, index + 1), NumberParam(action, index, eval));
}

// The number of parameter `index` on the LEFT of the sign of parameter `index` + 1 and the volume
// on the right; only "=", "<", ">", "<=" and ">=" can hold.
bool VolumeComparison(double volume, const BoundInstruction& condition, int index, const Evaluateur& eval)
{
    const CompareSign sign = ReadCompareSign(condition, index + 1);
    return sign != CompareSign::NotEqual && Compare(NumberParam(condition, index, eval), sign, volume);
}

// ---- Channel shapes ------------------------------------------------------------------------

// act(media) on the object of the channel of parameter 0, after the channel check.
template <class Media, class Act>
bool ChannelAction(RuntimeScene& scene, const BoundInstruction& action, const Evaluateur& eval, const char* message,
                   Act act)
{
    if (const std::optional<int> channel = Channel(scene, action, 0, eval, message))
        act(OnChannel<Media>(scene.Media().sounds, *channel));
    return true;
}

// test(media) on the object of the channel of parameter 0, inverted by the condition; false on
// a wrong channel whatever the inversion.
template <class Media, class Test>
bool ChannelCondition(RuntimeScene& scene, const BoundInstruction& condition, const Evaluateur& eval,
                      const char* message, Test test)
{
    const std::optional<int> channel = Channel(scene, condition, 0, eval, message);
    return channel && test(OnChannel<Media>(scene.Media().sounds, *channel)) != condition.inverted;
}

template <class Media>
bool StatusCondition(RuntimeScene& scene, const BoundInstruction& condition, const Evaluateur& eval,
                     const char* message, sf::SoundSource::Status status)
{
    return ChannelCondition<Media>(scene, condition, eval, message,
                                   [status](const Media& media) { return media.GetStatus() == status; });
}

// P0 channel, P1 number, P2 sign: the applied volume of the channel's object.
template <class Media>
bool VolumeCondition(RuntimeScene& scene, const BoundInstruction& condition, const Evaluateur& eval,
                     const char* message)
{
    return ChannelCondition<Media>(scene, condition, eval, message,
                                   [&](const Media& media)
                                   { return VolumeComparison(media.GetAppliedVolume(), condition, 1, eval); });
}

// P0 channel, P1 number, P2 sign: the own volume of the channel's object, clamped when stored.
template <class Media>
bool ModVolumeOnChannel(RuntimeScene& scene, const BoundInstruction& action, const Evaluateur& eval)
{
    return ChannelAction<Media>(scene, action, eval, playMusicChannel,
                                [&](Media& media)
                                {
                                    if (const auto volume = ModifiedVolume(media.GetVolume(), action, 1, eval))
                                        media.SetVolume(static_cast<float>(*volume),
                                                        scene.Media().sounds.GetGlobalVolume());
                                });
}

// ---- Actions -------------------------------------------------------------------------------

// "PlaySound": P0 file, P1 loop, P2 volume. Loading and decoding block the frame: that time goes
// to the scene's pause time, so that objects do not jump in the next frame.
bool ActPlaySound(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    if (!RoomToPlayFree(scene, false))
        return true;
    const double loadingStart = scene.frameClock.Now();
    SoundManager& manager = scene.Media().sounds;
    Play(
        manager, LoadSound(manager, action),
        [&](std::unique_ptr<Son> sound) -> Son& { return *manager.AddSound(std::move(sound)); }, action, 1, eval);
    scene.pauseTime += static_cast<float>(scene.frameClock.Now() - loadingStart);
    return true;
}

// "PlaySoundCanal": P0 file, P1 channel, P2 loop, P3 volume.
bool ActPlaySoundCanal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return PlayOnChannel<Son>(scene, action, eval, LoadSound, playSoundChannel);
}

// "PlayMusic": P0 file, P1 loop, P2 volume.
bool ActPlayMusic(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    if (!RoomToPlayFree(scene, true))
        return true;
    SoundManager& manager = scene.Media().sounds;
    return Play(
        manager, LoadMusic(manager, action),
        [&](std::unique_ptr<Music> music) -> Music& { return *manager.AddMusic(std::move(music)); }, action, 1, eval);
}

// "PlayMusicCanal": P0 file, P1 channel, P2 loop, P3 volume.
bool ActPlayMusicCanal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return PlayOnChannel<Music>(scene, action, eval, LoadMusic, playMusicChannel);
}

bool ActStopSoundCanal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return ChannelAction<Son>(scene, action, eval, playSoundChannel, [](Son& sound) { sound.Stop(); });
}

bool ActPauseSoundCanal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return ChannelAction<Son>(scene, action, eval, playSoundChannel, [](Son& sound) { sound.Pause(); });
}

bool ActRePlaySoundCanal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return ChannelAction<Son>(scene, action, eval, playSoundChannel, [](Son& sound) { sound.Play(); });
}

bool ActStopMusicCanal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return ChannelAction<Music>(scene, action, eval, playMusicChannel, [](Music& music) { music.Stop(); });
}

bool ActPauseMusicCanal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return ChannelAction<Music>(scene, action, eval, playMusicChannel, [](Music& music) { music.Pause(); });
}

bool ActRePlayMusicCanal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    return ChannelAction<Music>(scene, action, eval, playMusicChannel, [](Music& music) { music.Play(); });
}

// "ModGlobalVolume": P0 number, P1 sign; every sound and music takes its new applied volume.
bool ActModGlobalVolume(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    SoundManager& manager = scene.Media().sounds;
    if (const auto volume = ModifiedVolume(manager.GetGlobalVolume(), action, 0, eval))
        manager.SetGlobalVolume(static_cast<float>(*volume));
    return true;
}

bool ActModVolumeSoundCanal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action,
                            const Evaluateur& eval)
{
    return ModVolumeOnChannel<Son>(scene, action, eval);
}

bool ActModVolumeMusicCanal(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action,
                            const Evaluateur& eval)
{
    return ModVolumeOnChannel<Music>(scene, action, eval);
}

// ---- Conditions ----------------------------------------------------------------------------

bool CondSoundPlaying(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return StatusCondition<Son>(scene, condition, eval, testSoundChannel, sf::SoundSource::Playing);
}

bool CondSoundPaused(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return StatusCondition<Son>(scene, condition, eval, testSoundChannel, sf::SoundSource::Paused);
}

// A finished sound is stopped.
bool CondSoundStopped(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return StatusCondition<Son>(scene, condition, eval, testSoundChannel, sf::SoundSource::Stopped);
}

bool CondMusicPlaying(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return StatusCondition<Music>(scene, condition, eval, testMusicChannel, sf::SoundSource::Playing);
}

bool CondMusicPaused(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return StatusCondition<Music>(scene, condition, eval, testMusicChannel, sf::SoundSource::Paused);
}

bool CondMusicStopped(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return StatusCondition<Music>(scene, condition, eval, testMusicChannel, sf::SoundSource::Stopped);
}

bool CondSoundCanalVolume(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition,
                          const Evaluateur& eval)
{
    return VolumeCondition<Son>(scene, condition, eval, testSoundChannel);
}

bool CondMusicCanalVolume(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition,
                          const Evaluateur& eval)
{
    return VolumeCondition<Music>(scene, condition, eval, testMusicChannel);
}

// "GlobalVolume": P0 number, P1 sign, against the stored global volume.
bool CondGlobalVolume(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return VolumeComparison(scene.Media().sounds.GetGlobalVolume(), condition, 0, eval) != condition.inverted;
}
} // namespace

void RegisterSoundInstructions(InstructionTable& table)
{
    table.AddConditions({
        {"SoundPlaying",
         {CondSoundPlaying, "number Channel", "The sound of the channel is playing.",
          "the sound of channel {Channel} is playing"}},
        {"SoundPaused",
         {CondSoundPaused, "number Channel", "The sound of the channel is paused.",
          "the sound of channel {Channel} is paused"}},
        {"SoundStopped",
         {CondSoundStopped, "number Channel", "The sound of the channel is stopped or has finished.",
          "the sound of channel {Channel} is stopped"}},
        {"MusicPlaying",
         {CondMusicPlaying, "number Channel", "The music of the channel is playing.",
          "the music of channel {Channel} is playing"}},
        {"MusicPaused",
         {CondMusicPaused, "number Channel", "The music of the channel is paused.",
          "the music of channel {Channel} is paused"}},
        {"MusicStopped",
         {CondMusicStopped, "number Channel", "The music of the channel is stopped or has finished.",
          "the music of channel {Channel} is stopped"}},
        {"SoundCanalVolume",
         {CondSoundCanalVolume, "number Channel, number Volume, compare Sign",
          "Volume compared with the applied volume of the channel's sound (Volume on the left; \"!=\" never holds).",
          "{Volume} {Sign} the volume of the sound of channel {Channel}"}},
        {"MusicCanalVolume",
         {CondMusicCanalVolume, "number Channel, number Volume, compare Sign",
          "Volume compared with the applied volume of the channel's music (Volume on the left; \"!=\" never holds).",
          "{Volume} {Sign} the volume of the music of channel {Channel}"}},
        {"GlobalVolume",
         {CondGlobalVolume, "number Volume, compare Sign",
          "Volume compared with the global volume (Volume on the left; \"!=\" never holds).",
          "{Volume} {Sign} the global volume"}},
    });
    table.AddActions({
        {"PlaySound",
         {ActPlaySound, "sound File, yesno Loop?, number Volume?",
          "Plays the sound out of reach of the channels; its loading time does not count as game time.",
          "play the sound {File} (loop: {Loop}, volume {Volume})"}},
        {"PlaySoundCanal",
         {ActPlaySoundCanal, "sound File, number Channel, yesno Loop?, number Volume?",
          "Plays the sound on the channel, in place of the channel's sound.",
          "play the sound {File} on channel {Channel} (loop: {Loop}, volume {Volume})"}},
        {"PlayMusic",
         {ActPlayMusic, "music File, yesno Loop?, number Volume?", "Streams the music out of reach of the channels.",
          "play the music {File} (loop: {Loop}, volume {Volume})"}},
        {"PlayMusicCanal",
         {ActPlayMusicCanal, "music File, number Channel, yesno Loop?, number Volume?",
          "Streams the music on the channel, in place of the channel's music.",
          "play the music {File} on channel {Channel} (loop: {Loop}, volume {Volume})"}},
        {"StopSoundCanal",
         {ActStopSoundCanal, "number Channel", "Stops the sound of the channel.",
          "stop the sound of channel {Channel}"}},
        {"PauseSoundCanal",
         {ActPauseSoundCanal, "number Channel", "Pauses the sound of the channel.",
          "pause the sound of channel {Channel}"}},
        {"RePlaySoundCanal",
         {ActRePlaySoundCanal, "number Channel",
          "Plays the sound of the channel again: resumes it when paused, else from its beginning.",
          "play the sound of channel {Channel} again"}},
        {"StopMusicCanal",
         {ActStopMusicCanal, "number Channel", "Stops the music of the channel.",
          "stop the music of channel {Channel}"}},
        {"PauseMusicCanal",
         {ActPauseMusicCanal, "number Channel", "Pauses the music of the channel.",
          "pause the music of channel {Channel}"}},
        {"RePlayMusicCanal",
         {ActRePlayMusicCanal, "number Channel",
          "Plays the music of the channel again: resumes it when paused, else from its beginning.",
          "play the music of channel {Channel} again"}},
        {"ModGlobalVolume",
         {ActModGlobalVolume, "number Volume, modify Sign?",
          "Changes the global volume (0 to 100; an empty sign sets it); every sound and music follows it.",
          "change the global volume: {Sign} {Volume}"}},
        {"ModVolumeSoundCanal",
         {ActModVolumeSoundCanal, "number Channel, number Volume, modify Sign?",
          "Changes the own volume of the channel's sound (0 to 100; an empty sign sets it).",
          "change the volume of the sound of channel {Channel}: {Sign} {Volume}"}},
        {"ModVolumeMusicCanal",
         {ActModVolumeMusicCanal, "number Channel, number Volume, modify Sign?",
          "Changes the own volume of the channel's music (0 to 100; an empty sign sets it).",
          "change the volume of the music of channel {Channel}: {Sign} {Volume}"}},
    });
}
