#ifndef ORVANE_TESTS_RUNTIME_SOUNDFILES_H
#define ORVANE_TESTS_RUNTIME_SOUNDFILES_H

// Sound files made by the tests themselves: WAV bytes laid out by hand, and OGG or FLAC encoded by
// the audio library.

#include "package/DatFile.h"
#include "player/TestFiles.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

inline std::string LittleEndian16(std::uint32_t value)
{
    return LittleEndian32(value).substr(0, 2);
}

// The bytes as the one entry "entry" of a package written at `path`, as a music streams them.
inline EntryBytes PackagedEntry(const std::string& path, const std::string& bytes)
{
    WriteFile(path,
              PackageHeader(1) + PackageEntry("entry", static_cast<std::int32_t>(bytes.size()), 12 + 1032) + bytes);
    DatFile package;
    package.Read(path);
    return package.Locate("entry").value_or(EntryBytes{nullptr, 0, 0});
}

// The 44-byte header of a 16-bit PCM WAV whose data chunk claims `dataBytes` bytes.
inline std::string WavHeader(std::uint32_t dataBytes, unsigned rate = 22050, unsigned channels = 1)
{
    return "RIFF" + LittleEndian32(36 + dataBytes) + "WAVEfmt " + LittleEndian32(16) + LittleEndian16(1) +
           LittleEndian16(channels) + LittleEndian32(rate) + LittleEndian32(rate * channels * 2) +
           LittleEndian16(channels * 2) + LittleEndian16(16) + "data" + LittleEndian32(dataBytes);
}

// `frames` frames of a 440 Hz sine, the same on every channel, at `amplitude` of full scale.
inline std::vector<std::int16_t> ToneSamples(std::size_t frames, unsigned rate, unsigned channels,
                                             double amplitude = 0.5)
{
    std::vector<std::int16_t> samples;
    samples.reserve(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
    {
        const auto value = static_cast<std::int16_t>(amplitude * 32767 * std::sin(2 * M_PI * 440 * i / rate));
        samples.insert(samples.end(), channels, value);
    }
    return samples;
}

inline std::string ToneWav(double seconds, unsigned rate = 22050, unsigned channels = 1, double amplitude = 0.5)
{
    const std::vector<std::int16_t> samples =
        ToneSamples(static_cast<std::size_t>(seconds * rate), rate, channels, amplitude);
    std::string bytes = WavHeader(static_cast<std::uint32_t>(samples.size() * 2), rate, channels);
    bytes.reserve(bytes.size() + samples.size() * 2);
    for (const std::int16_t sample : samples)
    {
        bytes += static_cast<char>(sample & 0xFF);
        bytes += static_cast<char>((sample >> 8) & 0xFF);
    }
    return bytes;
}

// A mono tone encoded by the audio library in the format of the file's extension (".ogg", ".flac").
inline bool SaveTone(const std::string& path, double seconds, unsigned rate = 22050)
{
    const std::vector<std::int16_t> samples = ToneSamples(static_cast<std::size_t>(seconds * rate), rate, 1);
    sf::SoundBuffer buffer;
    return buffer.loadFromSamples(samples.data(), samples.size(), 1, rate) && buffer.saveToFile(path);
}

// The bytes of an OGG file made by SaveTone, its identification header claiming `rate`: the first
// page holds that header alone, and its checksum is made again.
inline std::string WithOggRate(std::string bytes, std::uint32_t rate)
{
    const std::size_t packet = 27 + static_cast<unsigned char>(bytes[26]);
    bytes.replace(packet + 12, 4, LittleEndian32(rate));
    const std::size_t pageSize = packet + static_cast<unsigned char>(bytes[27]);
    bytes.replace(22, 4, std::string(4, '\0'));
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < pageSize; ++i)
    {
        crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    bytes.replace(22, 4, LittleEndian32(crc));
    return bytes;
}

// The bytes of a FLAC file made by SaveTone, its stream information claiming `rate` (20 bits).
inline std::string WithFlacRate(std::string bytes, std::uint32_t rate)
{
    const std::size_t field = 4 + 4 + 10; // "fLaC", block header, block and frame sizes
    bytes[field] = static_cast<char>(rate >> 12);
    bytes[field + 1] = static_cast<char>(rate >> 4);
    bytes[field + 2] = static_cast<char>(((rate & 0xF) << 4) | (bytes[field + 2] & 0x0F));
    return bytes;
}

#endif
