/*
 * Passes a table of files held in memory to `IsReadableMedia` and compares each answer with the
 * expected one. The bytes are laid out by hand, written to a temporary folder by the libraries and
 * read back, or read from a font installed on the system, so DejaVu Sans must be at the path
 * given. Refused rows cover well-formed files of unsupported variants, files cut short or empty,
 * and files offered as the wrong kind.
 */
#include "check/MediaFormats.h"
#include "check/MediaFiles.h"
#include "runtime/SoundFiles.h"
#include "runtime/ZeroPng.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

namespace
{
// A picture saved by the graphics library in the format of the file's extension.
std::string Saved(const TempDirectory& folder, const std::string& name)
{
    // The checks here are EXPECT because GoogleTest's ASSERT macros return without a value, which
    // a function returning a string can't do.
    sf::Image image;
    image.create(8, 8, sf::Color::Red);
    EXPECT_TRUE(image.saveToFile(folder / name)) << name;
    return ReadFile(folder / name);
}

// The extension in `name` is what sets the Ogg row apart from the FLAC row.
std::string Tone(const TempDirectory& folder, const std::string& name)
{
    EXPECT_TRUE(SaveTone(folder / name, 0.1)) << name;
    return ReadFile(folder / name);
}

std::string OggHeader(const std::string& codec)
{
    // The length is given because the bytes hold zeros: without it the string would end after
    // "OggS".
    return std::string("OggS\0\x02\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\x1e", 28) + codec;
}
} // namespace

// Whole files, as the checker reads them, judged by the decoders the player uses.
TEST(MediaFormats, TellsWhatThePlayersDecodersTake)
{
    TempDirectory folder;
    struct Case
    {
        // Printed when the row fails, as the loop gives no other clue to which one it was.
        const char* what;
        // The answer depends on the kind as well as the bytes: the same PNG is accepted as an
        // image and refused as a sound.
        MediaKind kind;
        std::string bytes;
        bool readable;
    };
    // In the 6000-byte palette row each text chunk takes 1020 bytes, so six are written, 6120
    // bytes in all. With the 33 bytes of signature and IHDR before them, the palette chunk starts
    // at byte 6153, well past 4096.
    const Case cases[] = {
        {"PNG", MediaKind::Image, ZeroPng(16, 16), true},
        {"palette PNG", MediaKind::Image, media::PalettePng(), true},
        {"palette PNG whose palette lies past 4 KB", MediaKind::Image, media::PalettePng(6000), true},
        {"JPEG", MediaKind::Image, Saved(folder, "a.jpg"), true},
        {"TGA", MediaKind::Image, Saved(folder, "a.tga"), true},
        {"BMP of 24 bits", MediaKind::Image, media::Bmp(24), true},
        {"BMP of 1 bit", MediaKind::Image, media::Bmp(1), false},
        {"GIF", MediaKind::Image,
         std::string("GIF89a\x01\0\x01\0\x80\0\0\xFF\xFF\xFF\0\0\0!\xF9\x04\x01\0\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02"
                     "D\x01\0;",
                     43),
         true},
        {"PNG cut short", MediaKind::Image, ZeroPng(16, 16).substr(0, 40), false},
        {"SVG", MediaKind::Image, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", false},
        {"nothing", MediaKind::Image, "", false},
        {"WAV of whole numbers", MediaKind::Sound, media::Wav(media::WavFormat::WholeNumbers), true},
        {"WAV of floating-point numbers", MediaKind::Sound, media::Wav(media::WavFormat::FloatingPoint), false},
        {"MS-ADPCM WAV", MediaKind::Music, media::Wav(media::WavFormat::MsAdpcm), false},
        {"Ogg Vorbis", MediaKind::Music, Tone(folder, "a.ogg"), true},
        {"FLAC", MediaKind::Sound, Tone(folder, "a.flac"), true},
        {"Ogg Opus", MediaKind::Music, OggHeader("OpusHead"), false},
        {"MP3", MediaKind::Music, "ID3\x04\0\0\0\0\0\0\xFF\xFB", false},
        {"PNG as a sound", MediaKind::Sound, ZeroPng(16, 16), false},
        {"TrueType", MediaKind::Font, ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), true},
        {"font of bitmaps", MediaKind::Font, media::BitmapFont({8, 16}), true},
        {"WAV as a font", MediaKind::Font, media::Wav(media::WavFormat::WholeNumbers), false},
    };
    for (const Case& each : cases)
        EXPECT_EQ(IsReadableMedia(each.kind, each.bytes), each.readable) << each.what;
}
