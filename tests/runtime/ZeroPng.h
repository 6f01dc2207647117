#ifndef ORVANE_TESTS_RUNTIME_ZEROPNG_H
#define ORVANE_TESTS_RUNTIME_ZEROPNG_H

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// A valid PNG of zeros: black in one bit per pixel, a few kilobytes of file for a picture as large
// as wanted, which a decoder turns into width x height x 4 bytes; or, when `clear`, fully
// transparent in grey and alpha.
inline std::string ZeroPng(std::uint32_t width, std::uint32_t height, bool clear = false)
{
    const auto bigEndian = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    const auto chunk = [&bigEndian](const std::string& kind, const std::string& body)
    {
        const std::string typed = kind + body;
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
        return bigEndian(static_cast<std::uint32_t>(body.size())) + typed + bigEndian(static_cast<std::uint32_t>(crc));
    };

    // Each row: filter byte 0, then one bit per pixel, or two bytes.
    const std::vector<Bytef> row(1 + (clear ? 2 * std::size_t(width) : (width + 7) / 8), 0);
    std::string compressed;
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::vector<Bytef> out(1 << 16);
    for (std::uint32_t y = 0; y <= height; ++y)
    {
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
        const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        do
        {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            compressed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);

    const std::string header =
        bigEndian(width) + bigEndian(height) + (clear ? std::string{8, 4, 0, 0, 0} : std::string{1, 0, 0, 0, 0});
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", compressed) + chunk("IEND", "");
}

#endif
