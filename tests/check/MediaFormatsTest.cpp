/*
 * Checks that a file is judged by its leading bytes together with the kind it is wanted for: PNG
 * bytes pass as an image and fail as a sound. For Ogg the codec after the page header decides, so
 * Vorbis passes and Opus does not.
 */
#include "check/MediaFormats.h"
#include "check/MediaHeaders.h"

#include <gtest/gtest.h>

TEST(MediaFormats, TellsWhatThePlayersDecodersTakeFromLeadingBytes)
{
    struct Case
    {
        MediaKind kind;
        std::string bytes;
        bool readable;
    };
    // A plain literal ends at its first zero byte, so the GIF row passes seven bytes; rows that
    // must keep zeros give their length. "Exif" stands apart because its E would be read as part
    // of the escape before it.
    const Case cases[] = {
        {MediaKind::Image, PngHeader(), true},
        {MediaKind::Image,
         std::string("\xFF\xD8\xFF\xE1\x10\x00"
                     "Exif",
                     10),
         true},
        {MediaKind::Image, TgaHeader(), true},
        {MediaKind::Image, "GIF89a\x10\0\x10\0", true},
        {MediaKind::Image, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", false},
        {MediaKind::Image, "", false},
        {MediaKind::Sound, WavHeader(), true},
        {MediaKind::Music, OggHeader("\x01vorbis"), true},
        {MediaKind::Music, OggHeader("OpusHead"), false},
        {MediaKind::Sound, "fLaC\0\0\0\x22", true},
        {MediaKind::Music, "ID3\x04\0\0\0\0\0\0\xFF\xFB", false},
        {MediaKind::Sound, PngHeader(), false},
        {MediaKind::Font, std::string("\0\x01\0\0\0\x0f", 6), true},
        {MediaKind::Font, "OTTO\0\x0b", true},
        {MediaKind::Font, "wOFF\0\x01\0\0", true},
        {MediaKind::Font, WavHeader(), false},
    };
    for (const Case& each : cases)
        EXPECT_EQ(IsReadableMedia(each.kind, each.bytes), each.readable)
            << static_cast<int>(each.kind) << " " << testing::PrintToString(each.bytes);
}
