/*
 * Checks the conversions between Latin-1 and UTF-8 in both directions, and the escaping of control
 * characters, on bytes written out as hexadecimal escapes.
 */
#include "diagnostics/Latin1.h"

#include <gtest/gtest.h>

TEST(Latin1, EveryByteGoesToUtf8AndBack)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const std::string utf8 = Latin1ToUtf8(all);
    // Bytes 1 to 127 stay single and the 128 from 0x80 up take two each: 383 in all.
    EXPECT_EQ(utf8.size(), 127u + 2 * 128u);
    EXPECT_EQ(Latin1ToUtf8("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Utf8TextToLatin1(utf8), all);
}

TEST(Latin1, TypedTextOutsideLatin1BecomesQuestionMarksAndStrayBytesStay)
{
    const struct
    {
        const char* utf8;
        const char* latin1;
    } cases[] = {
        {"\xE2\x82\xAC 5", "? 5"},     // euro sign
        {"a\xF0\x9F\x98\x80z", "a?z"}, // outside the basic plane
        {"caf\xE9", "caf\xE9"},        // already Latin-1
        {"\xC3", "\xC3"},              // cut short
        {"\xC3(", "\xC3("},            // not followed by a continuation byte
        {"\xC0\x80", "\xC0\x80"},      // overlong
        {"\xE2\x82", "\xE2\x82"},      // cut short
    };
    // A whole character gives one question mark, however many bytes it took, while malformed bytes
    // pass through one for one.
    for (const auto& c : cases)
        EXPECT_EQ(Utf8TextToLatin1(c.utf8), c.latin1) << c.utf8;
}

TEST(Latin1, ControlCharactersAreEscapedAndTheRestKept)
{
    // 0x7F and the range 0x80 to 0x9F are escaped too; 0xA0 is the first high byte kept.
    EXPECT_EQ(EscapedControls("\x1B]0;title\x07 \x1B[2J\x7F\x9B\x80\xA0\xE9\t\n plain"),
              "\\x1B]0;title\\x07 \\x1B[2J\\x7F\\x9B\\x80\xA0\xE9\\x09\\x0A plain");
    EXPECT_EQ(EscapedControls(std::string("a\0b", 3)), "a\\x00b");
}
