/*
 * Checks what the built player and launcher really play, by having OpenAL's wave back-end write
 * the output to a WAV file and measuring its loudness over time. The builders write a game's
 * events as XML, which Pack puts into a copy of the hello game. A run then leaves a recording,
 * RecordedLevels turns it into one level for each 50 ms, and the tests compare stretches of levels
 * with the times in their scripts. One test instead compares two runs, with and without a device,
 * by what they print and write.
 */
#include "e2e/Process.h"
#include "e2e/ScreenWindows.h"
#include "package/Packager.h"
#include "player/TestFiles.h"
#include "runtime/SoundFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace
{
const std::string hello = std::string(ORVANE_SOURCE_DIR) + "/examples/hello";

// ---- Game descriptions ---------------------------------------------------------------------

std::string Instruction(const std::string& kind, const std::string& type, const std::vector<std::string>& parameters)
{
    std::string xml = "<" + kind + "><Type value=\"" + type + "\" Contraire=\"false\" />";
    // Values go in unescaped, so a parameter must not hold a quote, an ampersand or an angle
    // bracket.
    for (const std::string& parameter : parameters)
        xml += "<Parametre value=\"" + parameter + "\" />";
    return xml + "</" + kind + ">";
}

std::string If(const std::string& type, const std::vector<std::string>& parameters)
{
    return Instruction("Condition", type, parameters);
}

std::string Do(const std::string& type, const std::vector<std::string>& parameters)
{
    return Instruction("Action", type, parameters);
}

// Takes the joined results of If and of Do. With empty conditions the actions run on every frame,
// which is how a test counts frames.
std::string Event(const std::string& conditions, const std::string& actions)
{
    return "<Event><Type value=\"AND\" /><Conditions>" + conditions + "</Conditions><Actions>" + actions +
           "</Actions></Event>";
}

// One step of a timed script: once the timer "t" reaches `seconds` and the scene variable "step"
// is `step`, the actions run and "step" moves on.
std::string Step(int step, const std::string& seconds, const std::string& actions)
{
    // The timer stays past `seconds` once it gets there, so it is "step" that makes the actions
    // run only once. No event sets "step" beforehand: a script starts at step 0 because an unset
    // scene variable reads as 0.
    return Event(If("Timer", {seconds, "t"}) + If("VarScene", {"step", std::to_string(step), "="}),
                 actions + Do("ModVarScene", {"step", std::to_string(step + 1), "="}));
}

// ---- Recordings ----------------------------------------------------------------------------

// A 16-bit WAV as OpenAL's wave back-end writes it, reduced to its first channel.
struct Recording
{
    unsigned rate = 0;
    std::vector<double> samples; // -1 .. 1
};

std::optional<Recording> ReadRecording(const std::string& bytes)
{
    // Reads a little-endian number of `size` bytes, highest byte first: 0x22 0x56 gives 0x5622,
    // which is 22050. The cast to unsigned char keeps a byte above 127 from being sign-extended
    // over the bytes already read.
    auto number = [&](std::size_t at, int size)
    {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    Recording recording;
    unsigned channels = 0;
    // The first 12 bytes are the RIFF header. Each chunk after it is a 4-byte id, a 4-byte size
    // and that many bytes of content.
    for (std::size_t chunk = 12; chunk + 8 <= bytes.size(); chunk += 8 + number(chunk + 4, 4))
    {
        const std::string id = bytes.substr(chunk, 4);
        if (id == "fmt ")
        {
            // Offsets count from the chunk's id, so the content starts at 8: the channel count is
            // at 10, the rate at 12 and the bits per sample at 22.
            channels = number(chunk + 10, 2);
            recording.rate = number(chunk + 12, 4);
            if (number(chunk + 22, 2) != 16)
                return std::nullopt;
        }
        else if (id == "data" && channels > 0)
        {
            // The size in the header may exceed what the file holds, so the end is capped at the
            // file's own.
            const std::size_t end = std::min<std::size_t>(bytes.size(), chunk + 8 + number(chunk + 4, 4));
            // Moves on by one sample of all the channels and reads the first; an incomplete group
            // at the end is dropped. The cast to 16 bits brings the sign back: 0xFFFF is -1, not
            // 65535.
            for (std::size_t at = chunk + 8; at + 2 * channels <= end; at += 2 * channels)
                recording.samples.push_back(static_cast<std::int16_t>(number(at, 2)) / 32768.0);
            return recording;
        }
    }
    return std::nullopt;
}

// The level (root mean square) of every 50 ms of the recording.
std::vector<double> Levels(const Recording& recording)
{
    // Whole samples only: at 22050 Hz a window is 1102 samples, a hair under 50 ms. A last window
    // that is not full gets no level.
    const std::size_t window = recording.rate / 20;
    std::vector<double> levels;
    for (std::size_t start = 0; start + window <= recording.samples.size(); start += window)
    {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i)
            sum += recording.samples[i] * recording.samples[i];
        levels.push_back(std::sqrt(sum / window));
    }
    return levels;
}

// Levels quieter than this are silence, and louder than that a sound heard.
constexpr double silent = 0.002;
// A level between the two counts as neither, as in a window that a sound covers only in part.
constexpr double loud = 0.05;

// The levels of the recording the file holds; none when it holds no recording.
std::vector<double> RecordedLevels(const std::string& file)
{
    const std::optional<Recording> recording = ReadRecording(ReadFile(file));
    return recording ? Levels(*recording) : std::vector<double>{};
}

bool IsLoud(double level)
{
    return level > loud;
}

// Taken by value because nth_element reorders it. For an even count it gives the upper of the two
// middle values: 3 for 1, 2, 3, 4.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// ---- Runs ----------------------------------------------------------------------------------

// The hello game with other events and a few generated sounds, packed beside the player.
class SoundOutput : public testing::Test
{
protected:
    SoundOutput()
    {
        std::filesystem::create_directories(root / "source");
        std::filesystem::create_directories(root / "game");
        // copy_file fails on a directory, so the example's folder must hold plain files only.
        for (const auto& file : std::filesystem::directory_iterator(hello))
            std::filesystem::copy_file(file.path(), root / ("source/" + file.path().filename().string()));
        WriteFile(root / "source/tone.wav", ToneWav(1));
        EXPECT_TRUE(SaveTone(root / "source/tone.ogg", 1));
        std::filesystem::create_symlink(ORVANE_PLAYER_BIN, root / "game/orvane-player");
    }

    void Pack(const std::string& events)
    {
        std::string description = ReadFile(hello + "/game.xml");
        const std::string noEvents = "<Events />";
        // The example must contain exactly this text: otherwise find gives npos and replace
        // throws. The text is read from the example itself, not the copy, so packing again starts
        // from a game without events.
        description.replace(description.find(noEvents), noEvents.size(), "<Events>" + events + "</Events>");
        WriteFile(root / "source/game.xml", description);
        std::string error;
        ASSERT_TRUE(PackGame(root / "source", root / "game/gam.eov", error)) << error;
    }

    // Plays the game with the audio library set up by this configuration file text.
    ProcessResult Play(const std::string& drivers, const std::string& configuration)
    {
        WriteFile(root / "alsoft.conf", configuration);
        // The player reads no variable itself: the audio library does.
        const ScopedVariable audioDrivers("ALSOFT_DRIVERS", drivers);
        // Both variables are named locals so that they last until RunProcess has returned.
        const ScopedVariable audioConfiguration("ALSOFT_CONF", root / "alsoft.conf");
        return RunProcess({root / "game/orvane-player"}, root.Path());
    }

    TempDirectory root;
};

TEST_F(SoundOutput, RecordedOutputFollowsTheChannelItsVolumeAndItsStop)
{
    // In windows of 50 ms, the script gives about 10 silent, 20 at full volume, 20 at 30 % and 14
    // silent again.
    Pack(Event(If("DepartScene", {}), Do("ResetTimer", {"t"})) +
         Step(0, "0.5", Do("PlaySoundCanal", {"tone.wav", "0", "oui", "100"})) +
         Step(1, "1.5", Do("ModVolumeSoundCanal", {"0", "30", "="})) + Step(2, "2.5", Do("StopSoundCanal", {"0"})) +
         Step(3, "3.2", Do("Quit", {})));
    const std::string recorded = root / "recorded.wav";
    // ReadRecording accepts 16-bit samples only, and with mono output its first channel is all of
    // the sound.
    const ProcessResult run = Play("wave", "[general]\nchannels=mono\nsample-type=int16\nfrequency=22050\n"
                                           "[wave]\nfile=" +
                                               recorded + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    const std::vector<double> levels = RecordedLevels(recorded);
    const auto first = std::find_if(levels.begin(), levels.end(), IsLoud);
    ASSERT_NE(first, levels.end()) << "nothing was heard";
    const auto onset = static_cast<std::size_t>(first - levels.begin());
    // One past the last loud window: with 64 levels of which the last 14 are quiet, 50.
    const std::size_t end = levels.size() - static_cast<std::size_t>(
                                                std::find_if(levels.rbegin(), levels.rend(), IsLoud) - levels.rbegin());
    const auto seconds = [](std::size_t windows) { return windows / 20.0; };
    const auto levelsBetween = [&](std::size_t from, std::size_t to)
    { return std::vector<double>(levels.begin() + from, levels.begin() + to); };

    // Silent before: the sound starts half a second into the scene.
    ASSERT_GE(seconds(onset), 0.4);
    // The window just before the onset is left out, as the sound may begin inside it. The
    // assertion above leaves the onset at 8 or more, so the subtraction cannot wrap.
    for (const double level : levelsBetween(0, onset - 1))
        EXPECT_LT(level, silent);
    // Loud for a second, then at 30 % of that level until the stop, a second later.
    ASSERT_NEAR(seconds(end - onset), 2.0, 0.4);
    // Both stretches keep clear of the onset, the volume change and the stop. Even at the shortest
    // length accepted above, 32 windows, the first ends before the second begins.
    const double before = Median(levelsBetween(onset + 3, onset + 16));
    const double after = Median(levelsBetween(end - 12, end - 3));
    EXPECT_GT(before, 0.15);
    // A ratio does not depend on how loud the tone itself is: 0.2 then 0.06 gives 0.3.
    EXPECT_NEAR(after / before, 0.3, 0.06) << before << " then " << after;
    // Silent after the stop, until the game ends.
    ASSERT_GE(seconds(levels.size() - end), 0.3);
    // Skips the window after the last loud one, in which the sound may still be dying away.
    for (const double level : levelsBetween(end + 1, levels.size()))
        EXPECT_LT(level, silent);
}

TEST_F(SoundOutput, AnAudioDeviceThatCannotOpenChangesNothingButTheSound)
{
    const std::string record = "EcrireFichierExp";
    // The volume conditions see a channel's volume scaled by the global one: 80 at 50 % is 40 for
    // the sound, and 60 + 10 at 50 % is 35 for the music. "volumes" is written only if these
    // conditions and the others beside them hold together.
    Pack(Event("", Do("ModVarScene", {"frames", "1", "+"})) +
         Event(If("DepartScene", {}), Do("PlaySoundCanal", {"tone.wav", "2", "oui", "80"}) +
                                          Do("PlayMusicCanal", {"tone.ogg", "3", "oui", "60"}) +
                                          Do("PlaySound", {"tone.wav", "oui"}) + Do("PlayMusic", {"tone.ogg", "oui"}) +
                                          Do("ModGlobalVolume", {"50"}) + Do("PlaySoundCanal", {"missing.wav", "4"}) +
                                          Do("PlaySoundCanal", {"tone.wav", "16"})) +
         Event(If("VarScene", {"frames", "10", "="}), Do("PauseSoundCanal", {"2"}) + Do("RePlaySoundCanal", {"2"}) +
                                                          Do("PauseMusicCanal", {"3"}) + Do("StopMusicCanal", {"3"}) +
                                                          Do("ModVolumeMusicCanal", {"3", "10", "+"})) +
         Event(If("VarScene", {"frames", "30", ">="}) + If("SoundCanalVolume", {"2", "40", "="}) +
                   If("MusicCanalVolume", {"3", "35", "="}) + If("GlobalVolume", {"50", "="}) +
                   If("SoundStopped", {"4"}),
               Do(record, {"record.xml", "r/volumes", "1"})) +
         Event(If("VarScene", {"frames", "30", ">="}),
               Do(record, {"record.xml", "r/frames", "VAL(frames[])"}) + Do("Quit", {})));

    const ProcessResult withDevice = Play("null", "");
    const std::string recordWithDevice = ReadFile(root / "game/record.xml");
    // Without this, a second run that wrote nothing would be compared with the first run's record
    // and pass.
    std::filesystem::remove(root / "game/record.xml");
    // The wave back-end cannot open without a file to write to.
    const ProcessResult withoutDevice = Play("wave", "");
    const std::string recordWithoutDevice = ReadFile(root / "game/record.xml");

    EXPECT_EQ(withDevice.exitCode, 0);
    EXPECT_EQ(withoutDevice.exitCode, 0);
    EXPECT_EQ(withDevice.err.find("Failed to open the audio device"), std::string::npos);
    EXPECT_NE(withoutDevice.err.find("Failed to open the audio device"), std::string::npos);
    EXPECT_NE(recordWithDevice.find("<volumes value=\"1.000000\" />"), std::string::npos) << recordWithDevice;
    EXPECT_NE(recordWithDevice.find("<frames value=\"30.000000\" />"), std::string::npos) << recordWithDevice;
    EXPECT_EQ(recordWithoutDevice, recordWithDevice);
    // Channel 16 brings the first message and missing.wav the second.
    EXPECT_NE(withDevice.out.find("Canal invalide pour jouer le son"), std::string::npos) << withDevice.out;
    EXPECT_NE(withDevice.out.find("Erreur lors du chargement externe du son missing.wav"), std::string::npos);
    // The device failure is reported on the error output, so the standard output can be the same
    // in both runs.
    EXPECT_EQ(withoutDevice.out, withDevice.out);
}

// The launcher's menu pauses what plays, and it plays on where it was once the menu closes: the
// game's time stands still meanwhile, so the game hears as long as it plays, and the recording
// holds the silence of the menu in between.
class DesktopSoundOutput : public SoundOutput
{
};

TEST_F(DesktopSoundOutput, TheMenuPausesSoundsAndMusicsUntilItCloses)
{
    // A sound and a music play together, so the recording is silent only while both are paused.
    Pack(Event(If("DepartScene", {}), Do("ResetTimer", {"t"}) + Do("PlaySoundCanal", {"tone.wav", "0", "oui", "100"}) +
                                          Do("PlayMusic", {"tone.ogg", "oui", "60"})) +
         Step(0, "2", Do("Quit", {})));
    const std::string recorded = root / "recorded.wav";
    WriteFile(root / "alsoft.conf",
              "[general]\nchannels=mono\nsample-type=int16\nfrequency=22050\n[wave]\nfile=" + recorded + "\n");
    // Play waits for the game to end, but keys must be sent while this one runs, so it is started
    // in the background with the variables passed to it directly. It is given the source folder,
    // where Pack wrote the new events.
    BackgroundProcess launcher(
        {ORVANE_LAUNCHER_BIN, root / "source"}, root.Path(), "/dev/null",
        {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + root / "alsoft.conf", "XDG_DATA_HOME=" + root / "data"});
    const std::string window = ShownWindow("Hello Orvane");
    ASSERT_NE(window, "");
    // xdotool sends a key to the window that has the focus, so the focus must be there first.
    Xdotool("windowfocus --sync " + window);
    // Must stay well under the game's two seconds, or it would quit before the menu opens.
    usleep(700000);
    Xdotool("key F10");
    usleep(1500000);
    Xdotool("key Escape");
    // The recording is read only after the launcher has ended and nothing more is written to it.
    ASSERT_TRUE(launcher.EndsWithin(20));

    const std::vector<double> levels = RecordedLevels(recorded);
    const auto first = std::find_if(levels.begin(), levels.end(), IsLoud);
    ASSERT_NE(first, levels.end()) << "nothing was heard";
    // From the first loud window to the last: base() of a reverse iterator points just past its
    // element. The silence before and after the game is cut off, so it cannot pass for the menu's.
    const std::vector<double> heard(first, std::find_if(levels.rbegin(), levels.rend(), IsLoud).base());
    // The longest silence between the first and the last sound: the menu's.
    std::size_t longest = 0;
    // A window that is not silent starts the count again: silent, silent, loud, silent counts 1,
    // 2, 0, 1, and the longest is 2.
    for (std::size_t i = 0, run = 0; i < heard.size(); ++i)
    {
        run = heard[i] < silent ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const auto seconds = [](std::size_t windows) { return windows / 20.0; };
    // Less than the 1.5 seconds slept above, to allow for the time the menu takes to open and
    // close.
    EXPECT_GT(seconds(longest), 1.2);
    // Loud for the game's two seconds in all, before and after.
    const auto loudWindows =
        static_cast<std::size_t>(std::count_if(heard.begin(), heard.end(), [&](double level) { return level > loud; }));
    // Had the game's timer run on under the menu, the game would have quit early and far fewer
    // windows would be loud.
    EXPECT_NEAR(seconds(loudWindows), 2.0, 0.4);
}
} // namespace
