/*
 * Checks the text form in which a game description is packed: compressed, then written as base64
 * with line breaks. Decode wraps the decoder and gathers its result, text, error and notices in
 * one value, so each test can tell a refusal, which has an error and no text, from a notice, after
 * which decoding goes on. The remaining tests damage the encoded text or limit the size of the
 * output.
 */
#include "package/GameDescriptionCodec.h"
#include "diagnostics/Latin1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{
// Long enough to cross the decoder's check marks (one every 20000 symbols), with every byte value.
std::string SampleDescription()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Game>";
    for (int i = 0; i < 300; ++i)
        for (int byte = 1; byte < 256; ++byte)
            xml += static_cast<char>(byte);
    return xml + "</Game>\n";
}

struct Decoded
{
    bool ok;
    std::string xml;
    std::string error;
    std::string notices;
};

Decoded Decode(const std::string& encoded, std::size_t maxBytes = maxGameDescriptionBytes)
{
    Decoded result;
    std::ostringstream notices;
    result.ok = DecodeGameDescription(encoded, result.xml, result.error, notices, maxBytes);
    result.notices = notices.str();
    return result;
}

TEST(GameDescriptionCodec, RoundTripGivesBackEveryByte)
{
    const std::string xml = SampleDescription();
    const Decoded decoded = Decode(EncodeGameDescription(xml));
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.xml, xml);
    EXPECT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.notices, "");
}

// Loose files lose their line breaks when read; the encoded text must not depend on them.
TEST(GameDescriptionCodec, LineBreaksInTheEncodedTextDoNotMatter)
{
    const std::string xml = SampleDescription();
    std::string joined = EncodeGameDescription(xml);
    // Without a line break to remove, the comparison below would prove nothing.
    ASSERT_NE(joined.find('\n'), std::string::npos);
    joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
    EXPECT_EQ(Decode(joined).xml, xml);
}

TEST(GameDescriptionCodec, DamagedDataIsRefusedWithAReason)
{
    const std::string encoded = EncodeGameDescription(SampleDescription());
    std::string altered = encoded;
    // Eight characters are replaced, each by a different one that is still valid base64, so the
    // damage reaches the compressed data instead of being rejected as bad encoding.
    for (std::size_t i = altered.size() / 3; i < altered.size() / 3 + 8; ++i)
        altered[i] = altered[i] == 'A' ? 'B' : 'A';
    const std::string corrupt = "données compressées corrompues ou tronquées"_latin1;

    struct Case
    {
        const char* what;
        std::string encoded;
        std::string error;
    };
    // The cut is rounded down to a multiple of four, the size of a base64 group: half of 1006 is
    // 503, which becomes 500. Text without any base64 character counts as an empty description,
    // not as corrupt data.
    const Case cases[] = {
        {"altered in the middle", altered, corrupt},
        {"cut in half", encoded.substr(0, encoded.size() / 2 / 4 * 4), corrupt},
        {"not base64 at all", "%%%% ####", "description du jeu vide"},
        {"nothing", "", "description du jeu vide"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Decoded decoded = Decode(c.encoded);
        EXPECT_FALSE(decoded.ok);
        EXPECT_EQ(decoded.error, c.error);
        EXPECT_EQ(decoded.xml, "");
    }
}

// Here the lost end was only the checksum's padding: what was decoded is the whole description.
TEST(GameDescriptionCodec, Base64FailureIsNoticedAndDecodingGoesOn)
{
    const std::string xml = SampleDescription();
    const std::string encoded = EncodeGameDescription(xml);
    // Losing one character breaks the last base64 group. That is reported as a notice, not as an
    // error, and the result stays successful.
    const Decoded decoded = Decode(encoded.substr(0, encoded.size() - 1));
    EXPECT_EQ(decoded.notices, "\nUne exception a été lancée.\n"_latin1);
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.xml, xml);
}

TEST(GameDescriptionCodec, DecodedSizeIsCapped)
{
    const std::string xml(100000, 'a');
    const std::string encoded = EncodeGameDescription(xml);
    // This makes sure that the cap is tested on the decoded size: the encoded text alone is far
    // below 4096 bytes.
    ASSERT_LT(encoded.size(), 1000u); // a tiny text that decodes to much more

    const Decoded capped = Decode(encoded, 4096);
    EXPECT_FALSE(capped.ok);
    EXPECT_EQ(capped.error, "description du jeu de plus de 4096 octets");
    EXPECT_EQ(capped.xml, "");

    // The cap is inclusive: a limit equal to the size of the text lets it through whole.
    const Decoded exact = Decode(encoded, xml.size());
    EXPECT_TRUE(exact.ok);
    EXPECT_EQ(exact.xml, xml);
}
} // namespace
