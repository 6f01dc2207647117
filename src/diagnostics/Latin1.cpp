/*
 * Converts between the two encodings byte by byte, relying on Latin-1 codes being the first 256
 * Unicode code points.
 */
#include "diagnostics/Latin1.h"

std::string Utf8ToLatin1(const char* text, std::size_t length)
{
    std::string result;
    result.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Two-byte sequences C2/C3 xx cover U+0080..U+00FF, the whole of Latin-1.
        if ((c == 0xC2 || c == 0xC3) && i + 1 < length)
        {
            // Consumes the second byte too, so the loop does not copy it again: C3 A9 gives C0 |
            // 29 = E9.
            const unsigned char next = static_cast<unsigned char>(text[++i]);
            result += static_cast<char>(((c & 0x03) << 6) | (next & 0x3F));
        }
        else
            result += static_cast<char>(c);
    }
    return result;
}

std::string Latin1ToUtf8(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (const char byte : text)
    {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80)
            result += byte;
        else
        {
            // The reverse split: E9 gives C0 | 3 = C3, then 80 | 29 = A9.
            result += static_cast<char>(0xC0 | (code >> 6));
            result += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return result;
}
