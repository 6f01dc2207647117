#ifndef ORVANE_TESTS_CHECK_MEDIAFILES_H
#define ORVANE_TESTS_CHECK_MEDIAFILES_H

// Whole media files laid out byte by byte, of the kinds authors meet: the ones the player reads
// and, beside them, the ones it refuses though they are well formed (a floating-point or ADPCM
// WAV, a 1-bit BMP), a PNG whose palette lies far into the file, and a font of bitmaps only.

#include "player/TestFiles.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace media
{
inline std::string BigEndian16(unsigned value)
{
    return {char((value >> 8) & 0xFF), char(value & 0xFF)};
}

inline std::string BigEndian32(std::uint32_t value)
{
    return BigEndian16(value >> 16) + BigEndian16(value & 0xFFFF);
}

inline std::string LittleEndian16(unsigned value)
{
    return LittleEndian32(value).substr(0, 2);
}

// ---- Images ------------------------------------------------------------------------------------

inline std::string PngChunk(const std::string& kind, const std::string& body)
{
    const std::string typed = kind + body;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return BigEndian32(static_cast<std::uint32_t>(body.size())) + typed + BigEndian32(static_cast<std::uint32_t>(crc));
}

// A 4 x 4 picture of two colours from a palette, with `commentBytes` of text chunks before the
// palette, as image editors write their notes and metadata.
inline std::string PalettePng(std::size_t commentBytes = 0)
{
    std::string comments;
    while (comments.size() < commentBytes)
        comments += PngChunk("tEXt", "Comment" + std::string(1, '\0') + std::string(1000, 'x'));
    std::string rows;
    for (int y = 0; y < 4; ++y)
        rows += std::string(1, '\0') + std::string{0, 1, 0, 1};
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()));
    const std::string header = BigEndian32(4) + BigEndian32(4) + std::string{8, 3, 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header) + comments +
           PngChunk("PLTE", std::string("\xFF\x00\x00\x00\x00\xFF", 6)) +
           PngChunk("IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize)) +
           PngChunk("IEND", "");
}

// An 8 x 8 BMP of 24 or of 1 bit per pixel (then with a palette of black and white).
inline std::string Bmp(unsigned bitsPerPixel)
{
    const unsigned side = 8;
    const unsigned rowBytes = (side * bitsPerPixel + 31) / 32 * 4;
    const std::string palette = bitsPerPixel == 1 ? std::string("\0\0\0\0\xFF\xFF\xFF\0", 8) : "";
    const std::string pixels(rowBytes * side, '\x55');
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size());
    return "BM" + LittleEndian32(offset + static_cast<std::uint32_t>(pixels.size())) + LittleEndian32(0) +
           LittleEndian32(offset) + LittleEndian32(40) + LittleEndian32(side) + LittleEndian32(side) +
           LittleEndian16(1) + LittleEndian16(bitsPerPixel) + LittleEndian32(0) +
           LittleEndian32(static_cast<std::uint32_t>(pixels.size())) + LittleEndian32(2835) + LittleEndian32(2835) +
           LittleEndian32(bitsPerPixel == 1 ? 2 : 0) + LittleEndian32(0) + palette + pixels;
}

// ---- Sounds ------------------------------------------------------------------------------------

enum class WavFormat
{
    WholeNumbers = 1, // 16-bit PCM
    MsAdpcm = 2,
    FloatingPoint = 3,
};

// A short mono WAV of silence in that format, with what its format chunk needs.
inline std::string Wav(WavFormat format)
{
    const unsigned rate = 22050;
    std::string fmt, data, fact;
    switch (format)
    {
    case WavFormat::WholeNumbers:
        fmt = LittleEndian16(1) + LittleEndian16(1) + LittleEndian32(rate) + LittleEndian32(rate * 2) +
              LittleEndian16(2) + LittleEndian16(16);
        data = std::string(2 * 2205, '\0');
        break;
    case WavFormat::FloatingPoint:
        fmt = LittleEndian16(3) + LittleEndian16(1) + LittleEndian32(rate) + LittleEndian32(rate * 4) +
              LittleEndian16(4) + LittleEndian16(32);
        data = std::string(4 * 2205, '\0');
        fact = "fact" + LittleEndian32(4) + LittleEndian32(2205);
        break;
    case WavFormat::MsAdpcm:
    {
        // Blocks of 256 bytes, 500 samples each, with the standard seven coefficient pairs.
        const int coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
        std::string extra = LittleEndian16(500) + LittleEndian16(7);
        for (const auto& pair : coefficients)
            extra += LittleEndian16(static_cast<unsigned>(pair[0]) & 0xFFFF) +
                     LittleEndian16(static_cast<unsigned>(pair[1]) & 0xFFFF);
        fmt = LittleEndian16(2) + LittleEndian16(1) + LittleEndian32(rate) + LittleEndian32(rate * 256 / 500) +
              LittleEndian16(256) + LittleEndian16(4) + LittleEndian16(static_cast<unsigned>(extra.size())) + extra;
        data = std::string(256 * 5, '\0');
        fact = "fact" + LittleEndian32(4) + LittleEndian32(2500);
        break;
    }
    }
    const std::string chunks = "fmt " + LittleEndian32(static_cast<std::uint32_t>(fmt.size())) + fmt + fact + "data" +
                               LittleEndian32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + LittleEndian32(4 + static_cast<std::uint32_t>(chunks.size())) + "WAVE" + chunks;
}

// ---- Fonts -------------------------------------------------------------------------------------

// The table directory and the tables of an OpenType font, each table on four bytes.
inline std::string Sfnt(const std::vector<std::pair<std::string, std::string>>& tables)
{
    std::string directory = BigEndian32(0x00010000) + BigEndian16(static_cast<unsigned>(tables.size())) +
                            BigEndian16(0) + BigEndian16(0) + BigEndian16(0);
    std::string bodies;
    std::uint32_t offset = static_cast<std::uint32_t>(12 + 16 * tables.size());
    for (const auto& [tag, body] : tables)
    {
        std::string padded = body + std::string((4 - body.size() % 4) % 4, '\0');
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < padded.size(); i += 4)
            sum += static_cast<std::uint32_t>(static_cast<unsigned char>(padded[i])) << 24 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(padded[i + 1])) << 16 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(padded[i + 2])) << 8 |
                   static_cast<unsigned char>(padded[i + 3]);
        directory +=
            tag + BigEndian32(sum) + BigEndian32(offset) + BigEndian32(static_cast<std::uint32_t>(body.size()));
        offset += static_cast<std::uint32_t>(padded.size());
        bodies += padded;
    }
    return directory + bodies;
}

// A font of bitmaps only, as ".otb" files are: one strike per size, each holding the letter "A"
// as a filled square of that size, and no outline at all. Sizes are given in increasing order.
inline std::string BitmapFont(const std::vector<unsigned>& sizes)
{
    const unsigned largest = sizes.back();
    // EBDT: per strike the glyph in image format 1, small metrics then rows of whole bytes.
    std::string ebdt = BigEndian32(0x00020000);
    std::vector<std::uint32_t> imageOffsets;
    for (const unsigned size : sizes)
    {
        imageOffsets.push_back(static_cast<std::uint32_t>(ebdt.size()));
        ebdt += std::string{char(size), char(size), 0, char(size), char(size)};
        ebdt += std::string(size * ((size + 7) / 8), '\xFF');
    }
    const std::uint32_t ebdtEnd = static_cast<std::uint32_t>(ebdt.size());
    // EBLC: the strikes, then for each one index subtable of format 1 for glyph 1.
    std::string eblc = BigEndian32(0x00020000) + BigEndian32(static_cast<std::uint32_t>(sizes.size()));
    std::string indexes;
    const std::uint32_t indexesStart = static_cast<std::uint32_t>(8 + 48 * sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i)
    {
        const unsigned size = sizes[i];
        const std::uint32_t next = i + 1 < sizes.size() ? imageOffsets[i + 1] : ebdtEnd;
        const std::string subtable = BigEndian16(1) + BigEndian16(1) + BigEndian32(imageOffsets[i]) + BigEndian32(0) +
                                     BigEndian32(next - imageOffsets[i]);
        const std::string array = BigEndian16(1) + BigEndian16(1) + BigEndian32(8);
        const std::string lineMetrics = {char(size), 0, char(size), 1, 0, 0, 0, 0, char(size), 0, 0, 0};
        eblc += BigEndian32(indexesStart + static_cast<std::uint32_t>(indexes.size())) +
                BigEndian32(static_cast<std::uint32_t>(array.size() + subtable.size())) + BigEndian32(1) +
                BigEndian32(0) + lineMetrics + lineMetrics + BigEndian16(1) + BigEndian16(1) +
                std::string{char(size), char(size), 1, 1};
        indexes += array + subtable;
    }
    eblc += indexes;
    // cmap: "A" is glyph 1, through one segment and the final one.
    const std::string format4 = BigEndian16(4) + BigEndian16(32) + BigEndian16(0) + BigEndian16(4) + BigEndian16(4) +
                                BigEndian16(1) + BigEndian16(0) + BigEndian16('A') + BigEndian16(0xFFFF) +
                                BigEndian16(0) + BigEndian16('A') + BigEndian16(0xFFFF) +
                                BigEndian16((1 - 'A') & 0xFFFF) + BigEndian16(1) + BigEndian16(0) + BigEndian16(0);
    const std::string cmap =
        BigEndian16(0) + BigEndian16(1) + BigEndian16(3) + BigEndian16(1) + BigEndian32(12) + format4;
    const std::string head = BigEndian32(0x00010000) + BigEndian32(0x00010000) + BigEndian32(0) +
                             BigEndian32(0x5F0F3CF5) + BigEndian16(0x000B) + BigEndian16(largest * 64) +
                             std::string(16, '\0') + BigEndian16(0) + BigEndian16(0) + BigEndian16(largest * 64) +
                             BigEndian16(largest * 64) + BigEndian16(0) + BigEndian16(sizes.front()) + BigEndian16(2) +
                             BigEndian16(0) + BigEndian16(0);
    const std::string hhea = BigEndian32(0x00010000) + BigEndian16(largest * 64) + BigEndian16(0) + BigEndian16(0) +
                             BigEndian16(largest * 64) + std::string(6, '\0') + BigEndian16(1) + BigEndian16(0) +
                             std::string(10, '\0') + BigEndian16(0) + BigEndian16(2);
    const std::string hmtx = BigEndian16(largest * 64) + BigEndian16(0) + BigEndian16(largest * 64) + BigEndian16(0);
    const std::string maxp = BigEndian32(0x00005000) + BigEndian16(2);
    const std::string family("\0B\0l\0o\0c\0k", 10);
    const std::string name = BigEndian16(0) + BigEndian16(1) + BigEndian16(18) + BigEndian16(3) + BigEndian16(1) +
                             BigEndian16(0x409) + BigEndian16(1) + BigEndian16(static_cast<unsigned>(family.size())) +
                             BigEndian16(0) + family;
    return Sfnt({{"EBDT", ebdt},
                 {"EBLC", eblc},
                 {"cmap", cmap},
                 {"head", head},
                 {"hhea", hhea},
                 {"hmtx", hmtx},
                 {"maxp", maxp},
                 {"name", name}});
}
} // namespace media

#endif
