/*
 * Plays generated tones through the sound and music instructions and checks the channels and lists
 * of the SoundManager, the scene's error report and the text printed on load failures. The fixture
 * hangs its own GameMedia on the scene and works inside a temporary folder, so that instructions
 * can name their files by short paths. Volumes come in two kinds throughout: the own volume that
 * was asked for, and the applied one, which is the own volume scaled by the global volume.
 * Playback advances on threads of the audio library, so tests that depend on progress poll for it
 * with a generous limit instead of sleeping for a fixed time.
 */
#include "instructions/InstructionFixture.h"

#include "diagnostics/Latin1.h"
#include "package/RessourcesLoader.h"
#include "player/TestFiles.h"
#include "runtime/GameMedia.h"
#include "runtime/Music.h"
#include "runtime/Son.h"
#include "runtime/SoundFiles.h"
#include "runtime/SoundManager.h"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Err.hpp>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <unistd.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
const auto Playing = sf::SoundSource::Playing;

void Wait(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Whether `holds` comes true within `seconds`, asked every few milliseconds: the audio library
// plays on its own threads, which a loaded machine may run late.
bool ComesTrueWithin(double seconds, const std::function<bool()>& holds)
{
    // The steady clock cannot be set back or forward while waiting, unlike the time of day.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!holds())
    {
        // The deadline is looked at only after a failed check, so the question is asked at least
        // once, even with a limit of 0.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Wait(0.005);
    }
    return true;
}

// What a sound or music shows of itself.
struct Observed
{
    sf::SoundSource::Status status;
    bool loop;
    float own;
    float applied;
};

// A template, because sounds and musics are separate types that offer the same four getters.
template <class Media> Observed Observe(const Media& media)
{
    return {media.GetStatus(), media.GetLoop(), media.GetVolume(), media.GetAppliedVolume()};
}

// A volume condition's number and sign, and whether it holds before inversion.
struct VolumeCase
{
    const char* number;
    const char* sign;
    bool held;
};

// A music that counts its destructions.
struct CountedMusic : Music
{
    // Keeps a reference to the caller's counter, which must outlive the music.
    explicit CountedMusic(int& destroyed) : destroyed(destroyed) {}
    // Overrides the base destructor, so the count also rises when the manager deletes the object
    // as a plain Music.
    ~CountedMusic() override { ++destroyed; }
    int& destroyed;
};

// Every test plays on a fresh sound manager, in a folder holding generated tones: "tone.*" last
// two seconds, "long.wav" ten.
class SoundTest : public InstructionFixture
{
protected:
    // The null driver lets OpenAL run on a machine without a sound device. The last argument keeps
    // a driver already chosen in the environment, and the suite's set-up runs before the first
    // test opens the library.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }

    SoundTest()
    {
        // The instructions reach the sound manager through the scene, so it must point at this
        // test's media before one of them runs.
        scene.media = &media;
        WriteFile(folder / "tone.wav", ToneWav(2));
        WriteFile(folder / "long.wav", ToneWav(10));
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor.
        EXPECT_TRUE(SaveTone(folder / "tone.ogg", 2));
        EXPECT_TRUE(SaveTone(folder / "tone.flac", 2));
    }
    // Each case holds, or not, as it says, and the opposite when inverted.
    void ExpectVolumeConditions(const std::string& type, const std::vector<std::string>& channel,
                                const std::vector<VolumeCase>& cases)
    {
        for (const VolumeCase& c : cases)
        {
            // The channel parameters, if there are any, come before the number and the sign; the
            // global volume has none.
            std::vector<std::string> parameters = channel;
            parameters.insert(parameters.end(), {c.number, c.sign});
            EXPECT_EQ(Condition(type, parameters), c.held) << type << " " << c.number << c.sign;
            EXPECT_EQ(Condition(type, parameters, true), !c.held) << type << " " << c.number << c.sign;
        }
    }

    Son& SoundOn(int channel) { return *manager().GetSoundOnChannel(channel); }
    // Looked up anew at each call, because playing on a channel replaces its music and would leave
    // an older reference dangling.
    Music& MusicOn(int channel) { return *manager().GetMusicOnChannel(channel); }
    SoundManager& manager() { return media.sounds; }

    // The order of these members matters: inFolder needs the path of folder, and media, declared
    // last, is destroyed before either of them.
    TempDirectory folder;
    WorkingDirectory inFolder{folder.Path()};
    GameMedia media; // from the folder
};

TEST_F(SoundTest, WrongChannelsAreReportedOnceWithTheirMessageAndChangeNothing)
{
    const std::string playSound = "Canal invalide pour jouer le son";
    const std::string playMusic = "Canal invalide pour jouer la musique";
    const std::string testSound = "Canal invalide pour tester le son";
    const std::string testMusic = "Canal invalide pour tester la musique";
    const struct
    {
        const char* type;
        bool condition;
        std::vector<std::string> parameters; // "C" stands for the channel
        std::string message;
    } cases[] = {
        {"PlaySoundCanal", false, {"tone.wav", "C", "oui", "50"}, playSound},
        {"StopSoundCanal", false, {"C"}, playSound},
        {"PauseSoundCanal", false, {"C"}, playSound},
        {"RePlaySoundCanal", false, {"C"}, playSound},
        {"PlayMusicCanal", false, {"tone.ogg", "C", "oui", "50"}, playMusic},
        {"StopMusicCanal", false, {"C"}, playMusic},
        {"PauseMusicCanal", false, {"C"}, playMusic},
        {"RePlayMusicCanal", false, {"C"}, playMusic},
        {"ModVolumeMusicCanal", false, {"C", "50", "="}, playMusic},
        {"ModVolumeSoundCanal", false, {"C", "50", "="}, playMusic},
        {"SoundPlaying", true, {"C"}, testSound},
        {"SoundPaused", true, {"C"}, testSound},
        {"SoundStopped", true, {"C"}, testSound},
        {"SoundCanalVolume", true, {"C", "0", "<="}, testSound},
        {"MusicPlaying", true, {"C"}, testMusic},
        {"MusicPaused", true, {"C"}, testMusic},
        {"MusicStopped", true, {"C"}, testMusic},
        {"MusicCanalVolume", true, {"C", "0", "<="}, testMusic},
    };
    // Not a number, infinite, beyond int, and out of 0..15 on either side.
    const char* const channels[] = {"16", "-1", "1e400*0", "1e400", "-1e400", "3000000000", "-3000000000", "16.5"};

    // The addresses of the objects on the channels, compared at the end to show that no wrong call
    // replaced one.
    std::vector<Son*> sounds;
    std::vector<Music*> musics;
    for (int channel = 0; channel < SoundManager::channelCount; ++channel)
    {
        sounds.push_back(&SoundOn(channel));
        musics.push_back(&MusicOn(channel));
    }
    NewEvent();
    // Checks the assumption behind the strange channel texts: 1e400 overflows a double to
    // infinity, and infinity times 0 is NaN.
    ASSERT_TRUE(std::isnan(eval.EvalExp(CompiledExpression("1e400*0"))));
    ASSERT_TRUE(std::isinf(eval.EvalExp(CompiledExpression("1e400"))));
    for (const auto& c : cases)
    {
        // Starts a new report per instruction. Eight wrong channels, each plain and inverted, make
        // sixteen runs that must leave one message.
        scene.errors = ErrorReport();
        for (const char* channel : channels)
        {
            std::vector<std::string> parameters = c.parameters;
            // Puts the channel in place of the parameter that is exactly "C"; file names and
            // numbers stay as they are.
            std::replace(parameters.begin(), parameters.end(), std::string("C"), std::string(channel));
            for (const bool inverted : {false, true})
            {
                const Instruction instruction = MakeInstruction(c.type, parameters, true, inverted);
                NewEvent();
                if (c.condition)
                    EXPECT_FALSE(RunCondition(instruction)) << c.type << " " << channel << " " << inverted;
                else
                    RunAction(instruction);
            }
        }
        EXPECT_EQ(scene.errors.errorMessages, std::vector<std::string>{c.message}) << c.type;
        EXPECT_EQ(scene.errors.errorLevels, std::vector<int>{1}) << c.type;
        EXPECT_EQ(scene.errors.errorEvents, std::vector<int>{-1}) << c.type;
    }
    for (int channel = 0; channel < SoundManager::channelCount; ++channel)
    {
        EXPECT_EQ(&SoundOn(channel), sounds[channel]);
        EXPECT_EQ(&MusicOn(channel), musics[channel]);
        // The volume is still the initial 100, so the volume instructions did not fall back on
        // another channel.
        EXPECT_EQ(SoundOn(channel).GetVolume(), 100);
    }
}

TEST_F(SoundTest, ChannelsAreTruncatedTowardZero)
{
    // The fraction is dropped rather than rounded: 15.9 is channel 15, where rounding would give
    // 16 and an error. Likewise -0.5 becomes the valid channel 0, though -1 is refused.
    Action("PlaySoundCanal", {"tone.wav", "15.9"});
    Action("PlayMusicCanal", {"tone.ogg", "3.99"});
    Action("PlaySoundCanal", {"tone.flac", "-0.5"});

    EXPECT_EQ(SoundOn(15).GetFile(), "tone.wav");
    EXPECT_EQ(SoundOn(15).GetStatus(), Playing);
    EXPECT_EQ(MusicOn(3).GetStatus(), Playing);
    EXPECT_EQ(SoundOn(0).GetFile(), "tone.flac");
    EXPECT_TRUE(Condition("SoundPlaying", {"15.9"}));
    EXPECT_TRUE(Condition("MusicPlaying", {"3.2"}));
    EXPECT_TRUE(scene.errors.errorMessages.empty());
}

TEST_F(SoundTest, PlaybackStepsFollowTheParametersTheInstructionHas)
{
    // Every instruction with the same tail of parameters after its file (and channel).
    const struct
    {
        // The loop word must be exactly "oui" or "yes". An empty volume counts as 100, 250 and -5
        // are clamped to 100 and 0, and "10*4" is evaluated to 40.
        std::vector<std::string> tail; // loop, volume
        bool loop;
        float own;
        float applied; // with the global volume at 50
    } cases[] = {
        // No volume parameter: the library's full level, not yet scaled by the global volume.
        {{}, false, 100, 100},
        {{"oui"}, true, 100, 100},
        {{"yes", ""}, true, 100, 50},
        {{"Oui", "30"}, false, 30, 15},
        {{"non", "250"}, false, 100, 50},
        {{"", "-5"}, false, 0, 0},
        {{"OUI", "10*4"}, false, 40, 20},
    };
    using Observer = std::function<Observed()>;
    const struct
    {
        // The observer runs after the action and looks up the object again, since each play puts a
        // new one at the back of the list or on the channel.
        const char* type;
        std::vector<std::string> head;
        Observer observe;
    } instructions[] = {
        {"PlaySound", {"tone.wav"}, [&] { return Observe(*manager().GetSounds().back()); }},
        {"PlaySoundCanal", {"tone.wav", "2"}, [&] { return Observe(SoundOn(2)); }},
        {"PlayMusic", {"tone.ogg"}, [&] { return Observe(*manager().GetMusics().back()); }},
        {"PlayMusicCanal", {"tone.ogg", "2"}, [&] { return Observe(MusicOn(2)); }},
    };
    // Half volume, so that own and applied levels differ and cannot be mistaken for each other;
    // only a play without a volume parameter is left unscaled.
    manager().SetGlobalVolume(50);
    for (const auto& instruction : instructions)
        for (const auto& c : cases)
        {
            std::vector<std::string> parameters = instruction.head;
            parameters.insert(parameters.end(), c.tail.begin(), c.tail.end());
            Action(instruction.type, parameters);

            const Observed seen = instruction.observe();
            const std::string trace = std::string(instruction.type) + " " + testing::PrintToString(c.tail);
            EXPECT_EQ(seen.status, Playing) << trace;
            EXPECT_EQ(seen.loop, c.loop) << trace;
            EXPECT_EQ(seen.own, c.own) << trace;
            EXPECT_FLOAT_EQ(seen.applied, c.applied) << trace;
        }
    // One entry for each play without a channel, seven of either kind; plays on channel 2 add
    // nothing to these lists.
    EXPECT_EQ(manager().GetSounds().size(), std::size(cases));
    EXPECT_EQ(manager().GetMusics().size(), std::size(cases));
}

TEST_F(SoundTest, WavOggAndFlacPlayAsSoundsAndAsMusicsWhateverTheirPath)
{
    // The game names its files: paths are read as written.
    std::filesystem::create_directories(folder / "sub");
    std::filesystem::copy_file(folder / "tone.ogg", folder / "sub/tone.ogg");
    // Leaves the folder and comes back in by its name, so the path is valid but not in its
    // simplest form.
    const std::string up = "../" + folder.Path().filename().string() + "/tone.flac";
    // The list needs a single element type, hence c_str() on the one path that is a std::string.
    for (const std::string file : {"tone.wav", "tone.ogg", "tone.flac", "sub/tone.ogg", up.c_str()})
    {
        Action("PlaySoundCanal", {file, "1"});
        Action("PlayMusicCanal", {file, "1"});
        EXPECT_TRUE(Condition("SoundPlaying", {"1"})) << file;
        EXPECT_TRUE(Condition("MusicPlaying", {"1"})) << file;
    }
}

TEST_F(SoundTest, AnUnreadableFileLeavesASilentStoppedObjectOnTheChannel)
{
    WriteFile(folder / "empty.wav", "");
    WriteFile(folder / "corrupt.ogg", std::string(4000, '\x3C'));
    // Thirty bytes end inside the header of a WAV file, before its samples begin.
    WriteFile(folder / "cut.wav", ToneWav(1).substr(0, 30));
    for (const std::string file : {"missing.wav", "empty.wav", "corrupt.ogg", "cut.wav"})
    {
        // Something audible and looping occupies the channel first, so a stopped channel
        // afterwards can only come from the failed load.
        Action("PlaySoundCanal", {"tone.wav", "6", "oui"});
        Action("PlayMusicCanal", {"tone.ogg", "6", "oui"});
        // The capture starts after the good plays, so the text holds only what the failing ones
        // print.
        CaptureStdout();
        Action("PlaySoundCanal", {file, "6", "oui", "70"});
        Action("PlayMusicCanal", {file, "6", "oui", "70"});
        const std::string out = GetCapturedStdout();

        EXPECT_NE(out.find("Erreur lors du chargement externe du son " + file), std::string::npos) << out;
        EXPECT_NE(out.find("Erreur lors du chargement externe de la musique " + file), std::string::npos) << out;
        // The failed sound still replaces the former one and keeps the name and volume it was
        // given.
        EXPECT_EQ(SoundOn(6).GetFile(), file);
        EXPECT_EQ(SoundOn(6).GetVolume(), 70);
        EXPECT_TRUE(Condition("SoundStopped", {"6"})) << file;
        EXPECT_TRUE(Condition("MusicStopped", {"6"})) << file;
        EXPECT_FALSE(Condition("SoundPlaying", {"6"})) << file;
        EXPECT_FALSE(Condition("MusicPlaying", {"6"})) << file;
        // Replaying has nothing to play: the objects must stay stopped rather than start or fail.
        Action("RePlaySoundCanal", {"6"});
        Action("RePlayMusicCanal", {"6"});
        EXPECT_TRUE(Condition("SoundStopped", {"6"})) << file;
        EXPECT_TRUE(Condition("MusicStopped", {"6"})) << file;
    }
}

TEST_F(SoundTest, APackagedMusicStreamsFromThePackageFileOnceTheLoaderLetsItGo)
{
    // Long enough for the stream to read well past what it takes at the start.
    ASSERT_TRUE(SaveTone(folder / "made.ogg", 6));
    const std::string music = ReadFile(folder / "made.ogg");
    const std::string sound = ToneWav(1);
    // The first entry's data begins after 12 bytes of header and two entries of 1032 bytes, at
    // 2076. The sound follows directly after the music.
    const int dataStart = 12 + 2 * 1032;
    WriteFile(folder / "gam.eov", PackageHeader(2) + PackageEntry("packed.ogg", int(music.size()), dataStart) +
                                      PackageEntry("packed.wav", int(sound.size()), dataStart + int(music.size())) +
                                      music + sound);
    // With the loose file gone, the package is the only place the music can come from.
    std::filesystem::remove(folder / "made.ogg");
    media.loader.SetExeOV("gam.eov");

    Action("PlayMusicCanal", {"packed.ogg", "0"});
    Action("PlaySoundCanal", {"packed.wav", "0"});
    // Reading another package, the loader lets go of this one: the music streams on regardless.
    media.loader.SetExeOV("none.eov");

    EXPECT_TRUE(Condition("SoundPlaying", {"0"}));
    // An offset past one second shows that the stream kept reading after the loader had turned to
    // another package.
    EXPECT_TRUE(ComesTrueWithin(4, [&] { return MusicOn(0).GetPlayingOffset() > 1.f; }));
    EXPECT_TRUE(Condition("MusicPlaying", {"0"}));
}

// The resident memory of this process, in kilobytes.
long ResidentKB()
{
    // Linux lists sizes there in pages, the total first and the resident part second. Pages of
    // 4096 bytes count 4 KB each, and if the file cannot be read the result is 0.
    std::ifstream status("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    status >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One large packaged music on every channel and as many times without one: each streams from the
// package file, none holds a copy of the entry (each once took the whole entry).
TEST_F(SoundTest, ALargePackagedMusicPlayedManyTimesIsNotCopied)
{
    // Half a second of tone followed by 24 MiB of zeros, so a copy of the entry would show clearly
    // in the memory figure.
    const std::string music = ToneWav(0.5) + std::string(std::size_t(24) << 20, '\0');
    WriteFile(folder / "gam.eov", PackageHeader(1) + PackageEntry("big.wav", int(music.size()), 12 + 1032) + music);
    media.loader.SetExeOV("gam.eov");
    // Measured once the test's own copy of the data is in memory, so that it does not count in the
    // difference.
    const long before = ResidentKB();
    for (int channel = 0; channel < SoundManager::channelCount; ++channel)
    {
        Action("PlayMusicCanal", {"big.wav", std::to_string(channel)});
        Action("PlayMusic", {"big.wav"});
    }
    // Thirty-two plays with a copy each would need 768 MiB; the limit of 48 MiB is the size of two
    // entries.
    EXPECT_LT(ResidentKB() - before, 48 * 1024);
    // The low memory figure would mean little if nothing played, so the last channel must really
    // advance.
    EXPECT_TRUE(ComesTrueWithin(4, [&] { return MusicOn(15).GetPlayingOffset() > 0.1f; }));
}

TEST_F(SoundTest, AMusicPlayedOnAnOccupiedChannelStopsTheFirstAtOnce)
{
    // Declared before the music that refers to it.
    int destroyed = 0;
    auto first = std::make_unique<CountedMusic>(destroyed);
    ASSERT_TRUE(first->OpenFromFile("tone.ogg"));
    first->Play();
    // The manager takes ownership; from here on only the counter tells what happens to this music.
    manager().SetMusicOnChannel(3, std::move(first));

    Action("PlayMusicCanal", {"tone.ogg", "3"});
    // Checked straight after the action, with no wait: the former music is destroyed within the
    // call, not at some later update.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(MusicOn(3).GetStatus(), Playing);
}

TEST_F(SoundTest, ChannelConditionsReadTheAppliedVolumeWithTheNumberOnTheLeft)
{
    Action("PlaySoundCanal", {"tone.wav", "0", "oui", "80"});
    Action("PlayMusicCanal", {"tone.ogg", "0", "oui", "80"});
    // An own volume of 80 at a global volume of 50 is applied as 40, the number that the cases
    // below compare with.
    Action("ModGlobalVolume", {"50", "="});

    // "30 < 40" holds and "80 =" fails, so the applied volume is read, not the own one. "!=", the
    // empty sign and "==" are not known to these conditions and never hold before inversion.
    const std::vector<VolumeCase> cases = {
        {"40", "=", true},   {"80", "=", false},  {"30", "<", true},   {"30", ">", false},
        {"50", ">", true},   {"40", "<=", true},  {"41", "<=", false}, {"40", ">=", true},
        {"39", ">=", false}, {"30", "!=", false}, {"40", "", false},   {"40", "==", false},
    };
    ExpectVolumeConditions("SoundCanalVolume", {"0"}, cases);
    ExpectVolumeConditions("MusicCanalVolume", {"0"}, cases);
}

TEST_F(SoundTest, GlobalVolumeConditionHasTheNumberOnTheLeft)
{
    // No channel parameters, and a global volume still at its initial 100. NaN fails like an
    // unknown sign, and its inverted form holds.
    ExpectVolumeConditions("GlobalVolume", {},
                           {
                               {"30", "<", true},
                               {"30", ">", false},
                               {"100", "=", true},
                               {"100", "<=", true},
                               {"101", "<=", false},
                               {"30", "!=", false},
                               {"1e400*0", "<", false},
                           });
}

TEST_F(SoundTest, VolumeChangesWorkOnOwnVolumesAndAreClampedWhenStored)
{
    // Results are clamped when stored: 60 + 200 gives 100 and 60 - 70 gives 0. Dividing 60 by 0
    // gives infinity, stored as 100, while 0 / 0 is NaN and is stored as 0. The empty sign sets,
    // and unknown signs change nothing.
    const struct
    {
        float start;
        const char* number;
        const char* sign;
        float stored;
    } cases[] = {
        {100, "50", "", 50}, {60, "30", "=", 30}, {60, "200", "+", 100}, {60, "70", "-", 0},  {60, "0.5", "*", 30},
        {60, "2", "/", 30},  {60, "0", "/", 100}, {0, "0", "/", 0},      {60, "10", "?", 60}, {60, "10", "==", 60},
    };
    Action("PlaySoundCanal", {"tone.wav", "9", "oui"});
    Action("PlayMusicCanal", {"tone.ogg", "9", "oui"});
    for (const auto& c : cases)
    {
        const std::string trace = std::to_string(c.start) + " " + c.sign + " " + c.number;
        manager().SetGlobalVolume(c.start);
        Action("ModGlobalVolume", {c.number, c.sign});
        EXPECT_EQ(manager().GetGlobalVolume(), c.stored) << trace;

        // The global volume was just changed by the case; back at 50, the applied volume must be
        // half the stored one.
        manager().SetGlobalVolume(50);
        SoundOn(9).SetVolume(c.start, manager().GetGlobalVolume());
        MusicOn(9).SetVolume(c.start, manager().GetGlobalVolume());
        Action("ModVolumeSoundCanal", {"9", c.number, c.sign});
        Action("ModVolumeMusicCanal", {"9", c.number, c.sign});
        EXPECT_EQ(SoundOn(9).GetVolume(), c.stored) << trace;
        EXPECT_EQ(MusicOn(9).GetVolume(), c.stored) << trace;
        EXPECT_FLOAT_EQ(MusicOn(9).GetAppliedVolume(), c.stored / 2) << trace;
    }
}

TEST_F(SoundTest, AStoppedChannelSoundKeepsItsOwnVolumeAndReplaysAtIt)
{
    // The missing sign reads as empty and so sets the global volume to 50.
    Action("ModGlobalVolume", {"50"});
    Action("PlaySoundCanal", {"tone.wav", "4", "", "40"});
    Action("StopSoundCanal", {"4"});
    EXPECT_TRUE(Condition("SoundStopped", {"4"}));
    // Stopping must not reset the volume: the replay below is heard at 40 scaled by 50 percent,
    // which is 20.
    EXPECT_EQ(SoundOn(4).GetVolume(), 40);

    Action("RePlaySoundCanal", {"4"});
    EXPECT_TRUE(Condition("SoundPlaying", {"4"}));
    EXPECT_TRUE(Condition("SoundCanalVolume", {"4", "20", "="}));
}

TEST_F(SoundTest, PauseThenReplayResumesWhereItWasAndStopThenReplayStartsOver)
{
    // Ten seconds of sound outlast the wait of up to eight below, and the shorter music loops, so
    // neither can end on its own before it is paused.
    Action("PlaySoundCanal", {"long.wav", "5"});
    Action("PlayMusicCanal", {"tone.ogg", "5", "oui"});
    // Both must be under way first, as pausing at offset 0 could not tell resuming from starting
    // over.
    EXPECT_TRUE(ComesTrueWithin(
        8, [&] { return SoundOn(5).GetPlayingOffset() > 0.1f && MusicOn(5).GetPlayingOffset() > 0.1f; }));
    Action("PauseSoundCanal", {"5"});
    Action("PauseMusicCanal", {"5"});
    EXPECT_TRUE(Condition("SoundPaused", {"5"}));
    EXPECT_TRUE(Condition("MusicPaused", {"5"}));
    EXPECT_FALSE(Condition("SoundPlaying", {"5"}));
    const float soundAt = SoundOn(5).GetPlayingOffset();
    const float musicAt = MusicOn(5).GetPlayingOffset();
    EXPECT_GT(soundAt, 0.1f);
    EXPECT_GT(musicAt, 0.1f);

    // A paused sound must not move on, however long it waits.
    Wait(0.1);
    EXPECT_EQ(SoundOn(5).GetPlayingOffset(), soundAt);
    Action("RePlaySoundCanal", {"5"});
    Action("RePlayMusicCanal", {"5"});
    EXPECT_TRUE(Condition("SoundPlaying", {"5"}));
    EXPECT_TRUE(Condition("MusicPlaying", {"5"}));
    // At or after the paused position means that it resumed; starting over would give a smaller
    // offset.
    EXPECT_GE(SoundOn(5).GetPlayingOffset(), soundAt);
    EXPECT_GE(MusicOn(5).GetPlayingOffset(), musicAt);

    Action("StopSoundCanal", {"5"});
    Action("StopMusicCanal", {"5"});
    EXPECT_TRUE(Condition("MusicStopped", {"5"}));
    Action("RePlaySoundCanal", {"5"});
    Action("RePlayMusicCanal", {"5"});
    // After a stop the position begins again near 0, below the point where the pause had held it.
    EXPECT_LT(SoundOn(5).GetPlayingOffset(), soundAt);
    EXPECT_LT(MusicOn(5).GetPlayingOffset(), musicAt);
    EXPECT_TRUE(Condition("MusicPlaying", {"5"}));
}

// A sound or music that played to its end is stopped, and replaying it starts it from its beginning.
TEST_F(SoundTest, ReplayingAFinishedSoundOrMusicStartsItAgain)
{
    WriteFile(folder / "short.wav", ToneWav(0.3));
    // Without a loop parameter the sound plays once and stops by itself.
    Action("PlaySoundCanal", {"short.wav", "6"});
    Action("PlayMusicCanal", {"short.wav", "6"});
    EXPECT_TRUE(
        ComesTrueWithin(8, [&] { return Condition("SoundStopped", {"6"}) && Condition("MusicStopped", {"6"}); }));
    Action("RePlaySoundCanal", {"6"});
    Action("RePlayMusicCanal", {"6"});
    // Progress after the end shows a real restart. The mark of 0.1 s lies well inside the 0.3 s of
    // the file.
    EXPECT_TRUE(ComesTrueWithin(
        8, [&] { return SoundOn(6).GetPlayingOffset() > 0.1f && MusicOn(6).GetPlayingOffset() > 0.1f; }));
    EXPECT_TRUE(Condition("MusicPlaying", {"6"}));
}

TEST_F(SoundTest, LoadingAPlayedSoundIsNotCountedAsGameTime)
{
    // A minute of stereo: decoding it takes a noticeable part of a frame.
    WriteFile(folder / "big.wav", ToneWav(60, 44100, 2));
    game.minFPS = 0;
    // Begins the frame whose length is measured by the second call below.
    scene.UpdateTime();

    // Measures the action in real time, as a yardstick that does not depend on the scene's own
    // clock.
    const sf::Clock action;
    Action("PlaySound", {"big.wav"});
    const float loading = action.getElapsedTime().asSeconds();
    scene.UpdateTime();

    ASSERT_EQ(manager().GetSounds().back()->GetStatus(), Playing);
    // If loading counted as game time, the frame would last at least as long as the action itself;
    // less than half of it shows that the time was taken off.
    EXPECT_LT(scene.realElapsedTime, loading / 2) << "the action took " << loading << " s";
    // The pause time served this frame only.
    EXPECT_EQ(scene.pauseTime, 0);
}
TEST_F(SoundTest, PlaysWithoutAChannelStayWithinWhatTheAudioLibraryHoldsAndShareTheirSamples)
{
    std::ostringstream libraryErrors;
    // Collects what SFML complains about during the many plays. The old buffer is kept because it
    // has to be back in place before the local stream is destroyed.
    std::streambuf* const previous = sf::err().rdbuf(libraryErrors.rdbuf());
    // Asked of the manager and not written as a number, since it depends on how many sources the
    // audio library offers.
    const std::size_t sounds = manager().MaxFreeSounds();
    // Twenty more than fit, all looping, so that none ends and gives its source back during the
    // loop.
    for (std::size_t i = 0; i < sounds + 20; ++i)
        Action("PlaySound", {"tone.wav", "oui"});
    for (std::size_t i = 0; i < SoundManager::maxFreeMusics + 3; ++i)
        Action("PlayMusic", {"tone.ogg", "oui"});
    sf::err().rdbuf(previous);

    // The sounds hold every source left: the musics find none either.
    EXPECT_EQ(manager().GetSounds().size(), sounds);
    EXPECT_EQ(manager().GetMusics().size(), 0u);
    // Nothing from the library: the manager refuses the extra plays before the library runs out
    // and protests.
    EXPECT_EQ(libraryErrors.str(), "");
    // The samples of one two-second tone, although every sound in the list plays it: they share a
    // single buffer.
    EXPECT_EQ(manager().Buffers().SamplesHeld(), 2u * 22050);
    // Many refusals of each kind, but one message for sounds and one for musics.
    EXPECT_EQ(scene.errors.errorMessages,
              (std::vector<std::string>{"Son non jou\xE9 : au plus " + std::to_string(sounds) +
                                            " sons et musiques jouent \xE0 la fois sans canal, autant que la "
                                            "biblioth\xE8que audio le permet.",
                                        "Musique non jou\xE9"
                                        "e : au plus " +
                                            std::to_string(sounds) +
                                            " sons et musiques jouent \xE0 la fois sans canal, autant que la "
                                            "biblioth\xE8que audio le permet."}));

    Action("PlaySoundCanal", {"tone.wav", "0"}); // channels still play
    EXPECT_TRUE(Condition("SoundPlaying", {"0"}));
    // Frees the sources held by the sounds, so that the musics now meet their own limit instead of
    // the library's.
    manager().StopAll();
    for (std::size_t i = 0; i < SoundManager::maxFreeMusics + 3; ++i)
        Action("PlayMusic", {"tone.ogg", "oui"});
    // Three more were asked for than the limit allows, and those are refused.
    EXPECT_EQ(manager().GetMusics().size(), SoundManager::maxFreeMusics);
    // The text is split after the escape because a following "e" would be read as one more
    // hexadecimal digit.
    EXPECT_EQ(scene.errors.errorMessages.back(), "Musique non jou\xE9"
                                                 "e : au plus 16 musiques jouent \xE0 la fois sans canal.");
}
} // namespace
