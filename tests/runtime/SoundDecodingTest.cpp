#include "runtime/MediaLoaders.h"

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
    return ToneWav(static_cast<double>(count) / rate).substr(44);
}

struct Decoded
{
    bool loaded;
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
    const auto dataBytes = static_cast<std::uint32_t>((maxSoundSamples + 1) * 2);
    WriteFile(path, WavHeader(dataBytes) + SampleBytes(rate));
    std::filesystem::resize_file(path, 44 + std::uintmax_t(dataBytes));

    EXPECT_FALSE(FromFile(path).loaded);
}
