/*
 * Converts text between UTF-8 and Latin-1 and makes control characters visible. Utf8TextToLatin1
 * walks its input one sequence at a time, lets SequenceLength judge each non-ASCII byte, and hands
 * the two-byte sequences that fit Latin-1 to Utf8ToLatin1. The functions share no state, and each
 * builds a new string.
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
            const unsigned char next = static_cast<unsigned char>(text[++i]);
            // The lead's low two bits become the top of the code and the next byte gives the low
            // six: C3 A9 becomes C0 | 29 = E9.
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
            result += static_cast<char>(0xC0 | (code >> 6));
            result += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return result;
}

namespace
{
// The length of the well-formed UTF-8 sequence starting at `at`, or 0.
std::size_t SequenceLength(const std::string& text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // Continuation bytes (80 to BF) and the leads C0 and C1 give 0, as does a sequence cut off by
    // the end of the text.
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    return length;
}
} // namespace

std::string Utf8TextToLatin1(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        const std::size_t length = static_cast<unsigned char>(text[i]) < 0x80 ? 0 : SequenceLength(text, i);
        if (length == 0)
            result += text[i++];
        else
        {
            const auto lead = static_cast<unsigned char>(text[i]);
            // Leads C2 and C3 stay within U+00FF. A longer sequence gives one "?" for the whole
            // character, not one per byte: E2 82 AC becomes a single "?".
            result += length == 2 && lead <= 0xC3 ? Utf8ToLatin1(text.data() + i, 2) : std::string("?");
            i += length;
        }
    }
    return result;
}

std::string EscapedControls(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (const char byte : text)
    {
        const auto code = static_cast<unsigned char>(byte);
        // Latin-1 letters from A0 up pass unchanged; byte 9B becomes the four characters \x9B.
        if (code >= 0x20 && (code < 0x7F || code > 0x9F))
            result += byte;
        else
            result += {'\\', 'x', digits[code >> 4], digits[code & 0xF]};
    }
    return result;
}
