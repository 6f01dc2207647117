/*
 * Checks that decoding gives every sample of an intact sound, keeps what a shortened one still
 * holds, and refuses lengths, rates and channel counts beyond the bounds. FromFile decodes from a
 * path and FromBytes from memory, and where both are used they must agree. The tests on rates and
 * channels also open the same bytes as Music, from a file and from a package entry. The sounds are
 * generated by the helpers, then cut or given another header.
 */
#include "runtime/MediaLoaders.h"
#include "runtime/Music.h"

#include "player/TestFiles.h"
#include "runtime/SoundFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace
{
const unsigned rate = 22050;

// Samples of a mono 16-bit WAV.
std::string SampleBytes(std::size_t count)
{
    // Drops the 44 bytes of the tone's own header, so that a test can put another one in front,
    // with a claim that need not match.
    return ToneWav(static_cast<double>(count) / rate).substr(44);
}

struct Decoded
{
    bool loaded;
    // Counted over all channels together, as SFML does: a stereo sound has two for each moment.
    std::size_t samples;
    unsigned channels;
};

Decoded FromFile(const std::string& path)
{
    sf::SoundBuffer buffer;
    const bool loaded = DecodeSoundFile(buffer, path);
    return {loaded, buffer.getSampleCount(), buffer.getChannelCount()};
}

Decoded FromBytes(const std::string& bytes)
{
    sf::SoundBuffer buffer;
    const bool loaded = DecodeSoundBytes(buffer, bytes.data(), bytes.size());
    return {loaded, buffer.getSampleCount(), buffer.getChannelCount()};
}
} // namespace

TEST(SoundDecoding, WavOggAndFlacDecodeWhole)
{
    TempDirectory folder;
    WriteFile(folder / "tone.wav", ToneWav(0.5, rate, 2));
    ASSERT_TRUE(SaveTone(folder / "tone.ogg", 0.5, rate));
    ASSERT_TRUE(SaveTone(folder / "tone.flac", 0.5, rate));

    const Decoded wav = FromFile(folder / "tone.wav");
    EXPECT_TRUE(wav.loaded);
    // Half a second in stereo: 22050 / 2 moments of 2 samples each make 22050, against 11025 for
    // the mono files below.
    EXPECT_EQ(wav.samples, 2 * rate / 2);
    EXPECT_EQ(wav.channels, 2u);
    for (const char* name : {"tone.ogg", "tone.flac"})
    {
        const Decoded file = FromFile(folder / name);
        const Decoded bytes = FromBytes(ReadFile(folder / name));
        EXPECT_TRUE(file.loaded && bytes.loaded) << name;
        EXPECT_EQ(file.samples, rate / 2) << name;
        EXPECT_EQ(bytes.samples, rate / 2) << name;
    }
}

TEST(SoundDecoding, DamagedFilesKeepWhatTheyReallyHoldOrFail)
{
    // Headers count bytes, two to a sample: WavHeader(2000) promises 1000 samples, only 600
    // follow, and those 600 are kept.
    const struct
    {
        const char* what;
        std::string bytes;
        std::optional<std::size_t> samples; // nothing: refused
    } cases[] = {
        {"cut inside the samples", WavHeader(2000) + SampleBytes(600), 600},
        {"header claiming more than there is", WavHeader(20000) + SampleBytes(100), 100},
        {"header claiming beyond what a sound may hold", WavHeader(0xFFFFFFF0) + SampleBytes(100), std::nullopt},
        {"header only", WavHeader(0), std::nullopt},
        {"cut inside the header", WavHeader(2000).substr(0, 20), std::nullopt},
        {"zero bytes", "", std::nullopt},
        {"not a sound", std::string(3000, '\x5A'), std::nullopt},
    };
    TempDirectory folder;
    for (const auto& c : cases)
    {
        WriteFile(folder / "damaged.wav", c.bytes);
        for (const Decoded& decoded : {FromFile(folder / "damaged.wav"), FromBytes(c.bytes)})
        {
            EXPECT_EQ(decoded.loaded, c.samples.has_value()) << c.what;
            // A refused sound must also leave the buffer without samples.
            EXPECT_EQ(decoded.samples, c.samples.value_or(0)) << c.what;
        }
    }
}

TEST(SoundDecoding, AFileTooLongToDecodeWholeIsRefused)
{
    // A complete, valid file one sample beyond the bound: a tone, then silence up to the end
    // (sparse: the silence takes no disk).
    TempDirectory folder;
    const std::string path = folder / "huge.wav";
    // Two bytes for each 16-bit mono sample, and one sample more than the bound allows.
    const auto dataBytes = static_cast<std::uint32_t>((maxSoundSamples + 1) * 2);
    WriteFile(path, WavHeader(dataBytes) + SampleBytes(rate));
    // Growing the file fills it with zeros, which are silence, up to the size its header claims,
    // so the refusal is not due to missing data. The sum is made in the wider type to avoid
    // wrapping at 32 bits.
    std::filesystem::resize_file(path, 44 + std::uintmax_t(dataBytes));

    EXPECT_FALSE(FromFile(path).loaded);
}

TEST(SoundDecoding, HeadersClaimingRatesOrChannelsBeyondWhatPlaysAreRefusedBeforeTheLibrarySizesABuffer)
{
    TempDirectory folder;
    ASSERT_TRUE(SaveTone(folder / "tone.ogg", 0.2));
    ASSERT_TRUE(SaveTone(folder / "tone.flac", 0.2));
    const std::string twoBytes = SampleBytes(1);
    // The last row sits exactly on both limits and must play, which shows that the bounds
    // themselves are allowed.
    const struct
    {
        const char* what;
        std::string bytes;
        bool playable;
    } cases[] = {
        {"4294967295 Hz", WavHeader(2, 0xFFFFFFFF) + twoBytes, false},
        {"65535 channels", WavHeader(2, rate, 65535) + twoBytes, false},
        {"2147483647 Hz in stereo", WavHeader(4, 0x7FFFFFFF, 2) + twoBytes + twoBytes, false},
        {"a billion Hz", WavHeader(2, 1000000000) + twoBytes, false},
        {"0 Hz", WavHeader(2, 0) + twoBytes, false},
        {"OGG at 2147483647 Hz", WithOggRate(ReadFile(folder / "tone.ogg"), 0x7FFFFFFF), false},
        {"FLAC at 1048575 Hz", WithFlacRate(ReadFile(folder / "tone.flac"), 1048575), false},
        {"the most that plays", WavHeader(16, maxSampleRate, maxChannelCount) + SampleBytes(8), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFile(folder / "header", c.bytes);
        // Started before anything is opened, since refusals are printed on standard output.
        testing::internal::CaptureStdout();
        Music fromFile;
        Music fromPackage;
        EXPECT_EQ(fromFile.OpenFromFile(folder / "header"), c.playable);
        EXPECT_EQ(fromPackage.OpenFromEntry(PackagedEntry(folder / "gam.eov", c.bytes)), c.playable);
        EXPECT_EQ(FromFile(folder / "header").loaded, c.playable);
        EXPECT_EQ(FromBytes(c.bytes).loaded, c.playable);
        const std::string log = testing::internal::GetCapturedStdout();
        // A refused sound must have its message at the very start of the log, position 0, and a
        // playable one must not have it anywhere. The message is Latin-1, hence the single byte
        // for "é".
        EXPECT_EQ(log.find("Chargement : Format audio refus\xE9 : "), c.playable ? std::string::npos : 0u) << log;
    }
}
