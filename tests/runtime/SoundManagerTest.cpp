/*
 * Drives a sound manager through its public calls and reads the result back from the objects it
 * owns: one sound and one music on each channel, plus lists of free ones. The fixture gives every
 * test its own loader and manager. The pointers and references a test keeps stay usable only while
 * the manager still holds the object, so they are read before it is replaced or dropped. Playback
 * runs in real time, so a test that needs a sound to have ended waits for it with a deadline.
 */
#include "runtime/SoundManager.h"

#include "package/RessourcesLoader.h"
#include "runtime/Music.h"
#include "runtime/Son.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// A few silent samples: a non-looping sound built on them ends almost at once.
std::shared_ptr<const sf::SoundBuffer> TinyBuffer()
{
    // Ten samples on one channel at 44100 per second last about 0.23 ms. SFML copies them into the
    // buffer, so the local array may end with the function.
    const sf::Int16 samples[10] = {};
    auto buffer = std::make_shared<sf::SoundBuffer>();
    buffer->loadFromSamples(samples, 10, 1, 44100);
    return buffer;
}

std::unique_ptr<Son> PlayingSound(bool loop)
{
    auto sound = std::make_unique<Son>("beep.wav", TinyBuffer());
    // Looping is set before playing: set afterwards, it could come too late for a sound this
    // short.
    sound->SetLoop(loop);
    sound->Play();
    return sound;
}

// Polls every 5 ms for at most 2 seconds, on a clock that never jumps. The status is read once
// more after the loop, so false means that the sound still had not stopped when the time ran out.
bool WaitUntilStopped(const Son& sound)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (sound.GetStatus() != sf::SoundSource::Stopped && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return sound.GetStatus() == sf::SoundSource::Stopped;
}

// Counts its destructions, to see what the manager destroys.
struct CountedSon : Son
{
    explicit CountedSon(int& destroyed) : destroyed(destroyed) {}
    // The base destructor is virtual, so this one runs even when the manager deletes the object
    // through a Son pointer.
    ~CountedSon() override { ++destroyed; }
    // Refers to a counter in the test body. The fixture's manager outlives that body, so a test
    // must see its counted sounds destroyed before it returns.
    int& destroyed;
};

// Every test starts from a fresh manager, reading from the working directory.
class SoundManagerTest : public testing::Test
{
protected:
    // OpenAL Soft's null driver plays without sound hardware. It has to be chosen before the first
    // audio object opens the device; the last argument, 0, keeps a driver already set in the
    // environment.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }

    // Declared before the manager, which is built from it, so that it is also destroyed after the
    // manager.
    RessourcesLoader loader;
    std::unique_ptr<SoundManager> owned = std::make_unique<SoundManager>(loader);
    // Dangles once a test resets `owned`.
    SoundManager& manager = *owned;
};
} // namespace

TEST_F(SoundManagerTest, EveryChannelStartsWithItsOwnSilentObject)
{
    for (int channel = 0; channel < SoundManager::channelCount; ++channel)
    {
        ASSERT_NE(manager.GetSoundOnChannel(channel), nullptr);
        ASSERT_NE(manager.GetMusicOnChannel(channel), nullptr);
        EXPECT_EQ(manager.GetSoundOnChannel(channel)->GetStatus(), sf::SoundSource::Stopped);
        EXPECT_EQ(manager.GetMusicOnChannel(channel)->GetStatus(), sf::SoundSource::Stopped);
    }
    EXPECT_NE(manager.GetSoundOnChannel(0), manager.GetSoundOnChannel(15));
    EXPECT_EQ(manager.GetGlobalVolume(), 100);
}

TEST_F(SoundManagerTest, ChannelsOutsideTheRangeGiveNothing)
{
    // Valid channels run from 0 to 15, so 16 is the first one past the end.
    for (const int channel : {-1, 16, 1000})
    {
        // Each call gets its own capture, which shows that the message is written once per call;
        // GoogleTest allows one capture of stdout at a time.
        CaptureStdout();
        EXPECT_EQ(manager.GetSoundOnChannel(channel), nullptr);
        EXPECT_EQ(GetCapturedStdout(), "return null\n");
        CaptureStdout();
        EXPECT_EQ(manager.GetMusicOnChannel(channel), nullptr);
        EXPECT_EQ(GetCapturedStdout(), "return null\n");
    }
}

TEST_F(SoundManagerTest, GlobalVolumeIsClampedAndScalesEveryOwnVolume)
{
    Son& onChannel = *manager.GetSoundOnChannel(2);
    Music& musicOnChannel = *manager.GetMusicOnChannel(5);
    Son& free = *manager.AddSound(std::make_unique<Son>());
    Music& freeMusic = *manager.AddMusic(std::make_unique<Music>());
    onChannel.SetVolume(80, manager.GetGlobalVolume());
    musicOnChannel.SetVolume(40, manager.GetGlobalVolume());
    free.SetVolume(60, manager.GetGlobalVolume());

    manager.SetGlobalVolume(150);
    EXPECT_EQ(manager.GetGlobalVolume(), 100);

    // A global volume of 0 silences everything, yet each object's own volume must survive, or
    // raising the global one again could not bring the old balance back.
    manager.SetGlobalVolume(-5);
    EXPECT_EQ(manager.GetGlobalVolume(), 0);
    for (const float applied : {onChannel.GetAppliedVolume(), musicOnChannel.GetAppliedVolume(),
                                free.GetAppliedVolume(), freeMusic.GetAppliedVolume()})
        EXPECT_EQ(applied, 0);
    EXPECT_EQ(onChannel.GetVolume(), 80);
    EXPECT_EQ(musicOnChannel.GetVolume(), 40);

    // Applied volume is own volume times global volume over 100: 80 gives 40, 40 gives 20 and 60
    // gives 30. The free music was never given a volume, so its 50 shows that it starts at 100.
    manager.SetGlobalVolume(50);
    EXPECT_FLOAT_EQ(onChannel.GetAppliedVolume(), 40);
    EXPECT_FLOAT_EQ(musicOnChannel.GetAppliedVolume(), 20);
    EXPECT_FLOAT_EQ(free.GetAppliedVolume(), 30);
    EXPECT_FLOAT_EQ(freeMusic.GetAppliedVolume(), 50);
}

TEST_F(SoundManagerTest, OwnVolumesAreClampedAndAppliedThroughTheGlobalOne)
{
    manager.SetGlobalVolume(50);
    // These two do not belong to the manager: the global volume reaches them only as the argument
    // of SetVolume.
    Son sound;
    Music music;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        // With the global volume at 50, 250 is first clamped to 100 and then applied as 50. NaN
        // needs a case of its own because every ordered comparison with it is false, so a plain
        // clamp could let it through.
        float asked, stored, applied;
    } cases[] = {{40, 40, 20}, {250, 100, 50}, {-3, 0, 0}, {nan, 0, 0}};

    for (const auto& c : cases)
    {
        sound.SetVolume(c.asked, manager.GetGlobalVolume());
        music.SetVolume(c.asked, manager.GetGlobalVolume());
        EXPECT_EQ(sound.GetVolume(), c.stored) << c.asked;
        EXPECT_EQ(music.GetVolume(), c.stored) << c.asked;
        EXPECT_FLOAT_EQ(sound.GetAppliedVolume(), c.applied) << c.asked;
        EXPECT_FLOAT_EQ(music.GetAppliedVolume(), c.applied) << c.asked;
    }
    manager.SetGlobalVolume(nan);
    EXPECT_EQ(manager.GetGlobalVolume(), 0);
}

TEST_F(SoundManagerTest, SoundsOfOneFileShareTheirSamplesAndKeepFullVolume)
{
    const std::shared_ptr<const sf::SoundBuffer> samples = TinyBuffer();
    Son first("beep.wav", samples);
    Son second("beep.wav", samples);
    manager.SetGlobalVolume(100);
    // The first sound loops so that it is still playing when the second, with the same samples,
    // reaches its end: sharing a buffer must not share the playing state.
    first.SetLoop(true);
    first.Play();
    second.Play();

    EXPECT_EQ(first.GetFile(), "beep.wav");
    EXPECT_EQ(first.GetVolume(), 100);
    EXPECT_EQ(first.GetStatus(), sf::SoundSource::Playing);
    EXPECT_TRUE(WaitUntilStopped(second));
    EXPECT_EQ(first.GetStatus(), sf::SoundSource::Playing);
}

TEST_F(SoundManagerTest, PuttingAnObjectOnAChannelDestroysTheOldOne)
{
    int destroyed = 0;
    manager.SetSoundOnChannel(3, std::make_unique<CountedSon>(destroyed));
    manager.GetSoundOnChannel(3)->Play();

    auto next = PlayingSound(true);
    // The address is taken before the move, which leaves `next` null.
    Son* const nextAddress = next.get();
    manager.SetSoundOnChannel(3, std::move(next));

    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(manager.GetSoundOnChannel(3), nextAddress);
    EXPECT_EQ(nextAddress->GetStatus(), sf::SoundSource::Playing);

    auto music = std::make_unique<Music>();
    Music* const musicAddress = music.get();
    manager.SetMusicOnChannel(15, std::move(music));
    EXPECT_EQ(manager.GetMusicOnChannel(15), musicAddress);
}

TEST_F(SoundManagerTest, InvalidChannelOrMissingObjectLeavesNoChannelEmpty)
{
    int destroyed = 0;
    Son* const before = manager.GetSoundOnChannel(0);
    // Ownership is given up even when the channel is refused, so both objects are gone after their
    // statements and the count is 2.
    manager.SetSoundOnChannel(16, std::make_unique<CountedSon>(destroyed));
    manager.SetSoundOnChannel(-1, std::make_unique<CountedSon>(destroyed));
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(manager.GetSoundOnChannel(0), before);

    // A null object must not leave the channel null, since callers use what a valid channel gives
    // without checking it.
    manager.SetMusicOnChannel(4, nullptr);
    ASSERT_NE(manager.GetMusicOnChannel(4), nullptr);
    EXPECT_EQ(manager.AddSound(nullptr), nullptr);
    EXPECT_TRUE(manager.GetSounds().empty());
}

TEST_F(SoundManagerTest, FinishedFreeSoundsAreDroppedAndLoopingOnesStayUntilStopAll)
{
    Son& ending = *manager.AddSound(PlayingSound(false));
    Son& looping = *manager.AddSound(PlayingSound(true));
    manager.AddMusic(std::make_unique<Music>());
    ASSERT_TRUE(WaitUntilStopped(ending));

    // Drops the ended sound and the music, which was never opened and so counts as stopped.
    // `ending` dangles from here on.
    manager.DropFinished();
    ASSERT_EQ(manager.GetSounds().size(), 1u);
    EXPECT_EQ(manager.GetSounds()[0].get(), &looping);
    EXPECT_TRUE(manager.GetMusics().empty());

    manager.DropFinished();
    EXPECT_EQ(manager.GetSounds().size(), 1u);

    // Stopping also empties the free list, so `looping` dangles after this call.
    manager.StopAll();
    EXPECT_TRUE(manager.GetSounds().empty());
}

TEST_F(SoundManagerTest, StopAllStopsChannelsButKeepsTheirObjects)
{
    manager.SetSoundOnChannel(1, PlayingSound(true));
    Son& onChannel = *manager.GetSoundOnChannel(1);
    onChannel.SetVolume(30, manager.GetGlobalVolume());
    manager.AddMusic(std::make_unique<Music>());

    manager.StopAll();

    // Same address, stopped, own volume still 30: a channel's object is neither replaced nor
    // reset, unlike the free music, which goes.
    EXPECT_EQ(manager.GetSoundOnChannel(1), &onChannel);
    EXPECT_EQ(onChannel.GetStatus(), sf::SoundSource::Stopped);
    EXPECT_EQ(onChannel.GetVolume(), 30);
    EXPECT_TRUE(manager.GetMusics().empty());
}

TEST_F(SoundManagerTest, DestroyingTheManagerDestroysEverythingItOwns)
{
    int destroyed = 0;
    manager.SetSoundOnChannel(0, std::make_unique<CountedSon>(destroyed));
    manager.AddSound(std::make_unique<CountedSon>(destroyed));

    // One counted sound sits on a channel and one in the free list, so 2 covers both kinds of
    // ownership. Only the counter may be read after this.
    owned.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(SoundManagerTest, FreeSoundsAndMusicsStayWithinWhatTheAudioLibraryHolds)
{
    // Every channel holds a source of its own, and one more stays free for a channel's new object.
    ASSERT_GT(AudioSourceLimit(), 2u * SoundManager::channelCount + 1);
    // The assertion above keeps this unsigned subtraction from wrapping. With a limit of 256, for
    // example, 256 - 2 x 16 - 1 leaves 223 free sounds.
    EXPECT_EQ(manager.MaxFreeSounds(), AudioSourceLimit() - 2 * SoundManager::channelCount - 1);

    for (std::size_t i = 0; i < SoundManager::maxFreeMusics; ++i)
    {
        ASSERT_TRUE(manager.RoomForFreeMusic());
        manager.AddMusic(std::make_unique<Music>())->SetLoop(true);
    }
    // Unopened musics are stopped, so finished: they make room.
    EXPECT_TRUE(manager.RoomForFreeMusic());
    // Asking for room is more than a query: it may drop finished entries, so the list can be
    // shorter after the question than before.
    EXPECT_TRUE(manager.GetMusics().empty());

    // Looping until it is stopped by hand, so that filling the room never outlasts it.
    Son& ending = *manager.AddSound(PlayingSound(true));
    // Ends only because looping sounds never finish by themselves: once the list is full, asking
    // again finds nothing to drop.
    while (manager.RoomForFreeSound())
        manager.AddSound(PlayingSound(true));
    EXPECT_EQ(manager.GetSounds().size(), manager.MaxFreeSounds());

    // The library still makes the channels' new objects.
    manager.SetSoundOnChannel(0, PlayingSound(true));
    EXPECT_EQ(manager.GetSoundOnChannel(0)->GetStatus(), sf::SoundSource::Playing);

    // Stopping one sound makes it finished, so the next question drops it and frees exactly one
    // place. `ending` must not be used after that.
    ending.Stop();
    EXPECT_TRUE(manager.RoomForFreeSound());
    EXPECT_EQ(manager.GetSounds().size(), manager.MaxFreeSounds() - 1);
}
