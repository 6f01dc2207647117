// "EcrireTexte" seen on screen: frames drawn into a real window (under Xvfb) and read back.
#include "InstructionFixture.h"
#include "check/MediaFiles.h"
#include "runtime/DirectWindow.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <climits>

namespace
{
// Runs the text action against a real 80 x 40 window and judges it by the pixels read back. Write
// runs one action, which leaves its text in scene.texts; Frame advances the time, renders, and
// copies the window into an image that Count and Ink then measure. Write has to come before the
// Frame that is to show it, because a text lasts for one rendered frame. The background given to
// the scene is the same colour Ink treats as empty, so the two must stay equal.
const sf::Color background(10, 20, 30);
constexpr unsigned width = 80;
constexpr unsigned height = 40;

class EcrireTexteScreenshots : public InstructionFixture
{
protected:
    EcrireTexteScreenshots()
    {
        // The base fixture builds its scene without a window; it is attached here, once the
        // members window and direct exist.
        scene.renderWindow = &direct;
        // The view is as large as the window, so one world unit is one pixel and offsets can be
        // checked as whole numbers.
        scene.initialLayers.front().view = sf::View(sf::FloatRect(0, 0, width, height));
        scene.backgroundColorR = background.r;
        scene.backgroundColorG = background.g;
        scene.backgroundColorB = background.b;
        scene.frameClock.SetFixedFrameDuration(0.1f);
    }

    // The values in more follow the colour in order: size, then font, then layer. An empty font
    // keeps the place when only the layer matters.
    void Write(const std::string& text, const std::string& x, const std::string& y, const std::string& colour,
               const std::vector<std::string>& more = {"30"})
    {
        std::vector<std::string> parameters = {text, x, y, colour};
        parameters.insert(parameters.end(), more.begin(), more.end());
        RunAction(MakeInstruction("EcrireTexte", parameters));
    }

    sf::Image Frame()
    {
        scene.UpdateTime();
        scene.Render();
        sf::Texture copy;
        // The texture needs the window's size before update, which copies the whole window into
        // it.
        copy.create(width, height);
        copy.update(window);
        return copy.copyToImage();
    }

    static int Count(const sf::Image& frame, sf::Color colour)
    {
        int count = 0;
        // Only exact matches count, so letter edges blended with the background are left out.
        for (unsigned x = 0; x < width; ++x)
            for (unsigned y = 0; y < height; ++y)
                count += frame.getPixel(x, y) == colour;
        return count;
    }

    // The smallest rectangle holding every pixel that is not the background; empty when none.
    static sf::IntRect Ink(const sf::Image& frame)
    {
        // These starting values lose to the first pixel found; right stays at -1 only when there
        // is none.
        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
        for (unsigned x = 0; x < width; ++x)
            for (unsigned y = 0; y < height; ++y)
                if (frame.getPixel(x, y) != background)
                {
                    left = std::min(left, static_cast<int>(x));
                    top = std::min(top, static_cast<int>(y));
                    right = std::max(right, static_cast<int>(x));
                    bottom = std::max(bottom, static_cast<int>(y));
                }
        // Both ends are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
        return right < 0 ? sf::IntRect() : sf::IntRect(left, top, right - left + 1, bottom - top + 1);
    }

    // Members are built in order, so window must stay declared before direct, which is made from
    // it.
    sf::RenderWindow window{sf::VideoMode(width, height), "", sf::Style::Close};
    DirectWindow direct{window};
};

TEST_F(EcrireTexteScreenshots, DrawsInTheColourOfItsThreePiecesOrWhite)
{
    // A piece above 255 wraps around: 300 - 256 = 44. Two pieces instead of three give white.
    const struct
    {
        const char* colour;
        sf::Color expected;
    } cases[] = {{"255;0;0", sf::Color::Red},
                 {"0;0;255", sf::Color::Blue},
                 {"300;255;0", sf::Color(44, 255, 0)},
                 {"255;0", sf::Color::White}};
    for (const auto& c : cases)
    {
        Write("MM", "2", "2", c.colour);
        const sf::Image frame = Frame();
        EXPECT_GT(Count(frame, c.expected), 20) << c.colour;
        // Reading "255;0" with a missing blue of 0 would give red, so the white case also rules
        // red out.
        if (c.expected == sf::Color::White)
        {
            EXPECT_EQ(Count(frame, sf::Color::Red), 0);
        }
    }
}

TEST_F(EcrireTexteScreenshots, TextsOfOneFrameAreDrawnInTheOrderTheyWereWritten)
{
    // Both texts cover the same pixels, so the later one leaves no pure pixel of the earlier.
    // Trying both orders shows that the order decides, not the colour.
    for (const bool redFirst : {true, false})
    {
        Write("MM", "2", "2", redFirst ? "255;0;0" : "0;255;0");
        Write("MM", "2", "2", redFirst ? "0;255;0" : "255;0;0");
        const sf::Image frame = Frame();
        EXPECT_GT(Count(frame, redFirst ? sf::Color::Green : sf::Color::Red), 20);
        EXPECT_EQ(Count(frame, redFirst ? sf::Color::Red : sf::Color::Green), 0);
    }
}

TEST_F(EcrireTexteScreenshots, ATextWrittenOnceIsSeenForExactlyOneFrame)
{
    Write("MM", "2", "2", "255;255;255");
    EXPECT_GT(Count(Frame(), sf::Color::White), 20);
    // No Write comes before this second frame, so anything seen would be left over from the first.
    EXPECT_EQ(Ink(Frame()), sf::IntRect());
}

TEST_F(EcrireTexteScreenshots, TextIsPlacedInWorldCoordinatesThroughTheLayerCamera)
{
    Write("MM", "30", "20", "255;255;255", {"16"});
    const sf::IntRect still = Ink(Frame());
    ASSERT_NE(still, sf::IntRect());

    // Moving the camera right and down by (20, 10) shifts the same world position left and up by
    // as much on screen.
    scene.initialLayers.front().view.move(20, 10);
    Write("MM", "30", "20", "255;255;255", {"16"});
    const sf::IntRect moved = Ink(Frame());
    EXPECT_EQ(moved, sf::IntRect(still.left - 20, still.top - 10, still.width, still.height));
}

TEST_F(EcrireTexteScreenshots, UnknownLayersFontsAndUnplaceablePositionsDrawNothing)
{
    Write("MM", "2", "2", "255;255;255", {"30", "", "nowhere"});
    // 1e400 is beyond a double and becomes infinity; infinity minus infinity is not a number, so
    // the text has no position.
    Write("MM", "1e400-1e400", "2", "255;255;255");
    // The capture starts after the first two writes, so the message expected below can only come
    // from the missing font or the frame.
    testing::internal::CaptureStdout();
    Write("MM", "2", "2", "255;255;255", {"30", "missing-font.ttf"});
    const sf::Image frame = Frame();
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Ink(frame), sf::IntRect());
    EXPECT_TRUE(scene.texts.empty());
}

// Without letters at a size, a font of bitmaps would draw a dot per character: nothing is drawn.
TEST_F(EcrireTexteScreenshots, AFontOfBitmapsDrawsAtItsOwnSizesOnly)
{
    TempDirectory folder;
    WriteFile(folder / "block.otb", media::BitmapFont({8, 16}));
    Write("A", "2", "2", "255;255;255", {"16", folder / "block.otb"});
    // One letter at size 16 must be a full block of 16 x 16 = 256 white pixels.
    EXPECT_EQ(Count(Frame(), sf::Color::White), 16 * 16);
    testing::internal::CaptureStdout();
    Write("AAA", "2", "2", "255;255;255", {"20", folder / "block.otb"});
    const sf::Image frame = Frame();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("tailles 8 et 16"), std::string::npos);
    EXPECT_EQ(Ink(frame), sf::IntRect());
}

TEST_F(EcrireTexteScreenshots, AHugeSizeIsDrawnAtTheLargestSize)
{
    // At this size the letter dwarfs the window. The negative position brings a part of it from
    // 100 to the right and 300 down into view.
    Write("I", "-100", "-300", "255;255;255", {"1e9"});
    // The size has to be read before Frame, while the text is still in the list.
    EXPECT_EQ(scene.texts.back().text.getCharacterSize(), 1000u);
    EXPECT_GT(Count(Frame(), sf::Color::White), 0);
}
} // namespace
