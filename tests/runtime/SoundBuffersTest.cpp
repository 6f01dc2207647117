/*
 * Checks a cache of decoded sounds against a budget of 100 samples, without real files.
 * FakeSoundFiles supplies the cache's two functions: one builds a buffer and logs the decode, the
 * other tells a file's size alone. The tests compare the buffers handed out and the samples
 * counted as held with that log. The shared pointers a test keeps decide which samples may be let
 * go, so resetting one is a step of the test.
 */
#include "runtime/SoundBuffers.h"
#include "diagnostics/Latin1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// Serves silent sounds of the given lengths and remembers which files were decoded; unknown files
// give an empty buffer, as the resource loader does.
struct FakeSoundFiles
{
    std::map<std::string, std::size_t> lengths;
    std::vector<std::string> decoded;

    SoundBufferLoader Loader()
    {
        // Captures the fake by address: it must outlive each SoundBuffers built on it, as the
        // fixture's member does.
        return [this](const std::string& file)
        {
            decoded.push_back(file);
            sf::SoundBuffer buffer;
            const auto found = lengths.find(file);
            if (found != lengths.end())
            {
                const std::vector<sf::Int16> samples(found->second);
                buffer.loadFromSamples(samples.data(), samples.size(), 1, 8000);
            }
            return buffer;
        };
    }

    // Logs nothing, so `decoded` shows whether the size alone was enough to refuse a file.
    SoundSizeReader SizeReader()
    {
        return [this](const std::string& file) -> std::optional<std::uint64_t>
        {
            const auto found = lengths.find(file);
            return found != lengths.end() ? std::optional<std::uint64_t>(found->second) : std::nullopt;
        };
    }
};

// Compared with the whole captured output, so a second message would fail the test too.
const std::string refusal = "Chargement : Le son \"big.wav\" n'est pas chargé : les sons du jeu dépasseraient "
                            "100 échantillons.\n"_latin1;

class SoundBuffersTest : public testing::Test
{
protected:
    // OpenAL Soft then needs no sound hardware; the final 0 keeps a value already set in the
    // environment.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }

    // The first two fit together (60 + 30 = 90); the third passes 100 even alone.
    SoundBuffersTest() { files.lengths = {{"a.wav", 60}, {"b.wav", 30}, {"big.wav", 101}}; }

    FakeSoundFiles files;
};
} // namespace

TEST_F(SoundBuffersTest, EveryPlayOfAFileSharesOneDecoding)
{
    SoundBuffers buffers(files.Loader(), files.SizeReader(), 100);
    const auto first = buffers.Get("a.wav");
    const auto again = buffers.Get("a.wav");
    // An empty result is remembered as well: two requests, one decode, no samples held.
    buffers.Get("missing.wav");
    buffers.Get("missing.wav");

    EXPECT_EQ(first, again);
    EXPECT_EQ(first->getSampleCount(), 60u);
    EXPECT_EQ(files.decoded, (std::vector<std::string>{"a.wav", "missing.wav"}));
    EXPECT_EQ(buffers.SamplesHeld(), 60u);
}

TEST_F(SoundBuffersTest, AFilePastTheBudgetIsRefusedOnceWithAMessage)
{
    const struct
    {
        const char* what;
        SoundSizeReader readSize;
        bool decoded; // the refused file was decoded before its size was known
    } cases[] = {{"size read first", files.SizeReader(), false}, {"no size reader", nullptr, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        files.decoded.clear();
        SoundBuffers buffers(files.Loader(), c.readSize, 100);
        const auto playing = buffers.Get("a.wav");
        CaptureStdout();
        const auto big = buffers.Get("big.wav");
        const auto bigAgain = buffers.Get("big.wav");
        EXPECT_EQ(GetCapturedStdout(), refusal);

        EXPECT_EQ(big->getSampleCount(), 0u);
        EXPECT_EQ(big, bigAgain);
        // Without a size reader the file has to be decoded once to learn its 101 samples; the
        // second request decodes nothing in either case.
        EXPECT_EQ(std::count(files.decoded.begin(), files.decoded.end(), "big.wav"), c.decoded ? 1 : 0);
        EXPECT_EQ(buffers.SamplesHeld(), 60u);
    }
}

TEST_F(SoundBuffersTest, SamplesNoSoundPlaysAnyMoreMakeRoomAndAreDecodedAgainWhenNeeded)
{
    SoundBuffers buffers(files.Loader(), files.SizeReader(), 100);
    auto a = buffers.Get("a.wav");
    files.lengths["c.wav"] = 60;

    CaptureStdout();
    // The returned pointer dies with this statement, so nothing plays b when c asks for room.
    EXPECT_EQ(buffers.Get("b.wav")->getSampleCount(), 30u); // fits beside a
    a.reset();
    auto c = buffers.Get("c.wav"); // only once a is let go
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(c->getSampleCount(), 60u);
    EXPECT_EQ(buffers.SamplesHeld(), 60u);

    // While c plays, a does not fit: refused, said once, and tried again once c has ended.
    CaptureStdout();
    EXPECT_EQ(buffers.Get("a.wav")->getSampleCount(), 0u);
    EXPECT_EQ(buffers.Get("a.wav")->getSampleCount(), 0u);
    const std::string said = GetCapturedStdout();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    c.reset();
    EXPECT_EQ(buffers.Get("a.wav")->getSampleCount(), 60u);
    // The two refusals of a left no decode here, its size having been read first.
    EXPECT_EQ(files.decoded, (std::vector<std::string>{"a.wav", "b.wav", "c.wav", "a.wav"}));
}
