// Frames drawn into a real window (under Xvfb) and read back pixel by pixel.
#include "runtime/DirectWindow.h"
#include "runtime/RuntimeScene.h"

#include "RuntimeFixtures.h"
#include "model/Game.h"
#include "runtime/ImageManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <map>

namespace
{
// Both the colour the fixture clears to and the one read-back pixels are compared with, so no test
// image may use it.
const sf::Color background(10, 20, 30);

// The same 64 x 48 as the window and the read-back texture below, so a world position is also a
// pixel position while a layer's camera has not moved.
Game SmallGame()
{
    Game game;
    game.windowWidth = 64;
    game.windowHeight = 48;
    return game;
}

// Members are built in the order declared: `game` and `files` come before `images`, whose loader
// reads `files`, and `window` and `direct` come before `scene`, which keeps pointers to `direct`
// and `game`.
class Render : public testing::Test
{
protected:
    Render()
    {
        files["red.png"] = Filled(10, 10, sf::Color::Red);
        files["green.png"] = Filled(10, 10, sf::Color::Green);
        files["dot.png"] = Filled(1, 1, sf::Color::Blue);
        files["none.png"] = sf::Image();
        // One pixel wider than the graphics card accepts for a texture, whatever the machine, so
        // this image cannot become one.
        files["wide.png"] = Filled(sf::Texture::getMaximumSize() + 1, 1, sf::Color::Yellow);
        for (const char* name : {"red", "green", "dot", "none", "wide"})
            game.images.push_back({std::string(name) + ".png", name, false});

        // Keeps whatever loading prints about the odd images out of the test log; the text is
        // dropped unchecked.
        testing::internal::CaptureStdout();
        images.LoadImagesFromFile(game);
        testing::internal::GetCapturedStdout();

        scene.backgroundColorR = background.r;
        scene.backgroundColorG = background.g;
        scene.backgroundColorB = background.b;
        // Makes every frame last exactly 0.1 s, so a force of 100 moves an object by 10 pixels per
        // frame.
        scene.frameClock.SetFixedFrameDuration(0.1f);
    }

    // An object showing the image, at (x, y) with that plan, on that layer.
    std::shared_ptr<RuntimeObject> Add(const std::string& image, float x, float y, int plan = 0,
                                       const std::string& layer = "")
    {
        auto object = ImageObject(image, images.GetTexture(image), x, y, plan, layer);
        scene.objects.push_back(object);
        return object;
    }

    // The new layer goes after those present, so it is drawn over them. The reference is to the
    // element held by the scene; use it before adding another layer, since growing the list may
    // move its elements.
    Layer& AddLayer(const std::string& name, bool visible = true)
    {
        scene.initialLayers.push_back(WholeWindowLayer(name, 64, 48, visible));
        return scene.initialLayers.back();
    }

    // One frame of 0.1 s, drawn, then read back.
    sf::Image Frame()
    {
        // Time is advanced first because Render moves and animates objects by the duration of the
        // current frame.
        scene.UpdateTime();
        scene.Render();
        sf::Texture copy;
        // The texture must be at least as large as the window before update() copies the window
        // into it.
        copy.create(64, 48);
        copy.update(window);
        return copy.copyToImage();
    }

    Game game = SmallGame();
    std::map<std::string, sf::Image> files;
    ImageManager images{[this](const std::string& file)
                        {
                            // A file outside the table gives an empty image instead of an error.
                            // The lookup happens at each call, so filling `files` in the
                            // constructor body is early enough.
                            const auto found = files.find(file);
                            return found != files.end() ? found->second : sf::Image();
                        }};
    sf::RenderWindow window{sf::VideoMode(64, 48), "", sf::Style::Close};
    DirectWindow direct{window};
    RuntimeScene scene{&direct, &game};
};

// True when no pixel of the rectangle differs from the background.
bool OnlyBackground(const sf::Image& frame, sf::IntRect area)
{
    // The right and bottom edges are excluded, and the area must lie inside the frame because
    // getPixel does not check its coordinates.
    for (int x = area.left; x < area.left + area.width; ++x)
        for (int y = area.top; y < area.top + area.height; ++y)
            if (frame.getPixel(x, y) != background)
                return false;
    return true;
}
} // namespace

TEST_F(Render, ClearsToTheBackgroundColourTakenAsBytes)
{
    // 355 does not fit a byte; its low byte is 355 - 256 = 99, the green value expected in two
    // opposite corners.
    scene.backgroundColorG = 256 + 99;
    const sf::Image frame = Frame();
    EXPECT_EQ(frame.getPixel(0, 0), sf::Color(10, 99, 30));
    EXPECT_EQ(frame.getPixel(63, 47), sf::Color(10, 99, 30));
}

TEST_F(Render, HigherPlansAreDrawnOverLowerOnesWhateverTheCreationOrder)
{
    // Red covers pixels 10 to 19 and green 15 to 24 both ways, so (17, 17) is shared while (11,
    // 11) and (23, 23) belong to one square. Red is created first in both passes; only the plans
    // swap.
    for (const bool redHigher : {true, false})
    {
        scene.objects.clear();
        Add("red", 10, 10, redHigher ? 5 : 2);
        Add("green", 15, 15, redHigher ? 2 : 5);
        const sf::Image frame = Frame();
        EXPECT_EQ(frame.getPixel(17, 17), redHigher ? sf::Color::Red : sf::Color::Green);
        EXPECT_EQ(frame.getPixel(11, 11), sf::Color::Red);
        EXPECT_EQ(frame.getPixel(23, 23), sf::Color::Green);
    }
}

TEST_F(Render, EqualPlansAreDrawnInTheSceneOrder)
{
    // Enough objects for a sort to move equal entries about, all on one spot: the last one shows.
    for (const char* last : {"red", "green"})
    {
        scene.objects.clear();
        // The loop ends on red (i = 39), so in the "green" pass only the object added afterwards
        // can make the spot green. This needs a sort that keeps equal plans in their order.
        for (int i = 0; i < 40; ++i)
            Add(i % 2 ? "red" : "green", 10, 10, 3);
        Add(last, 10, 10, 3);
        EXPECT_EQ(Frame().getPixel(12, 12), std::string(last) == "red" ? sf::Color::Red : sf::Color::Green) << last;
    }
}

TEST_F(Render, APlanChangedBetweenFramesOrANewObjectReordersTheDrawing)
{
    // At (17, 17) red wins with plan 5 over 2, loses with 1 under 2, then the new red square wins
    // with 3 over 2. An order kept from an earlier frame would fail one of these steps.
    auto red = Add("red", 10, 10, 5);
    Add("green", 15, 15, 2);
    EXPECT_EQ(Frame().getPixel(17, 17), sf::Color::Red);
    red->SetPlan(1);
    EXPECT_EQ(Frame().getPixel(17, 17), sf::Color::Green);
    Add("red", 16, 16, 3);
    EXPECT_EQ(Frame().getPixel(17, 17), sf::Color::Red);
    red->SetX(12); // moved without saying so: drawn at its new place
    const sf::Image frame = Frame();
    // Only the moved square can reach (12, 12), as the others start at 15 and 16; column 11 is
    // bare because its left edge went from 10 to 12.
    EXPECT_EQ(frame.getPixel(12, 12), sf::Color::Red);
    EXPECT_EQ(frame.getPixel(11, 11), background);
}

TEST_F(Render, LaterLayersCoverEarlierOnes)
{
    // Plan -10 beats plan 100 here: plans are compared within one layer, and the order of layers
    // comes first.
    AddLayer("front");
    Add("red", 10, 10, -10, "front");
    Add("green", 15, 15, 100);
    EXPECT_EQ(Frame().getPixel(17, 17), sf::Color::Red);
}

TEST_F(Render, EachLayerIsSeenThroughItsCamera)
{
    // The camera moved by (20, 10) shows the object at (30, 30) from pixel (10, 20) on, while the
    // green one on the unmoved layer stays at (30, 30).
    AddLayer("scrolled").view.move(20, 10);
    Add("red", 30, 30, 0, "scrolled");
    Add("green", 30, 30);
    const sf::Image frame = Frame();
    EXPECT_EQ(frame.getPixel(12, 22), sf::Color::Red);
    EXPECT_EQ(frame.getPixel(35, 35), sf::Color::Green);
}

TEST_F(Render, InvisibleLayerFreezesItsObjects)
{
    Layer& hidden = AddLayer("hidden", false);
    Sprite second;
    second.SetSprite(sf::Sprite(images.GetTexture("green")));
    auto object = Add("red", 10, 10, 0, "hidden");
    // A second, green sprite lets one pixel tell whether the animation advanced.
    object->GetAnimationToModify(0)->GetDirectionToModify(0)->AddSprite(second);
    object->GetAnimationToModify(0)->GetDirectionToModify(0)->SetTimeBetweenFrames(0.05f);
    // With clearing 0 the force is spent by one frame of movement, so finding it still in the list
    // shows the hidden layer did not process it.
    object->forces.push_back(ForceXY(100, 0, 0));

    EXPECT_TRUE(OnlyBackground(Frame(), sf::IntRect(0, 0, 64, 48)));
    EXPECT_EQ(object->GetX(), 10);
    EXPECT_EQ(object->GetSpriteIndex(), 0);
    EXPECT_EQ(object->forces.size(), 1u);

    // Only the visible frame counts: 10 + 100 x 0.1 = 20, not 30. Movement and animation come
    // before drawing, so (25, 15), outside the old place, is already green.
    hidden.visibility = true;
    const sf::Image frame = Frame();
    EXPECT_FLOAT_EQ(object->GetX(), 20);
    EXPECT_EQ(object->GetSpriteIndex(), 1);
    EXPECT_TRUE(object->forces.empty());
    EXPECT_EQ(frame.getPixel(25, 15), sf::Color::Green);
}

TEST_F(Render, ObjectOnAnUnknownLayerIsNeitherDrawnNorMoved)
{
    auto lost = Add("red", 10, 10, 0, "nowhere");
    // Clearing 1 keeps the force whole; on a known layer it would move the object by 50 x 0.1 = 5.
    lost->forces.push_back(ForceXY(0, 50, 1));

    EXPECT_TRUE(OnlyBackground(Frame(), sf::IntRect(0, 0, 64, 48)));
    EXPECT_EQ(lost->GetY(), 10);
}

TEST_F(Render, HiddenObjectsMoveWithoutBeingDrawn)
{
    auto ghost = Add("red", 10, 10);
    // Unlike an invisible layer, a hidden object is still updated: 10 + 10 x 0.1 = 11.
    ghost->SetHidden(true);
    ghost->forces.push_back(ForceXY(10, 0, 1));

    EXPECT_TRUE(OnlyBackground(Frame(), sf::IntRect(0, 0, 64, 48)));
    EXPECT_FLOAT_EQ(ghost->GetX(), 11);
}

TEST_F(Render, TransparentObjectIsDrawnInvisibly)
{
    // The object is not hidden here: blending with alpha 0 must leave each background pixel
    // exactly as it was.
    Add("red", 10, 10)->SetOpacite(0);
    EXPECT_TRUE(OnlyBackground(Frame(), sf::IntRect(0, 0, 64, 48)));
}

TEST_F(Render, LayerNamedTwiceMovesItsObjectsTwice)
{
    // The scene already starts with a layer of the empty name. Each of the two moves the object by
    // 1, from 10 to 12, and clearing 1 keeps the force at full strength for the second move.
    AddLayer("");
    auto object = Add("red", 10, 10);
    object->forces.push_back(ForceXY(10, 0, 1));
    Frame();
    EXPECT_FLOAT_EQ(object->GetX(), 12);
}

TEST_F(Render, WithoutLayersOnlyTheBackgroundIsShown)
{
    // Also removes the layer the scene starts with, leaving none that could draw the object.
    scene.initialLayers.clear();
    Add("red", 10, 10);
    EXPECT_TRUE(OnlyBackground(Frame(), sf::IntRect(0, 0, 64, 48)));
}

TEST_F(Render, QueuedTextIsShownForOneFrame)
{
    Text text;
    text.text.setString("MMMM");
    text.text.setFillColor(sf::Color::White);
    text.text.setPosition(2, 2);
    scene.texts.push_back(text);
    Text unseen = text;
    // A text on a layer that does not exist is dropped with the others at the end of the frame
    // instead of waiting in the queue.
    unseen.layer = "nowhere";
    scene.texts.push_back(unseen);

    EXPECT_FALSE(OnlyBackground(Frame(), sf::IntRect(0, 0, 64, 40)));
    EXPECT_TRUE(scene.texts.empty());
    EXPECT_TRUE(OnlyBackground(Frame(), sf::IntRect(0, 0, 64, 48)));
}

TEST_F(Render, TextWhoseFontIsMissingDrawsNothing)
{
    Text text;
    text.text.setString("MMMM");
    text.fontName = "absent-font.ttf";
    scene.texts.push_back(text);

    testing::internal::CaptureStdout();
    const sf::Image frame = Frame();
    // The missing font must be reported during the frame, though what the message says is left
    // free.
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(OnlyBackground(frame, sf::IntRect(0, 0, 64, 48)));
}

TEST_F(Render, TextsAreDrawnOverTheirLayerObjectsAndUnderLaterLayers)
{
    AddLayer("front");
    Add("green", 0, 10, 50);
    Add("red", 20, 10, 0, "front");
    Text text;
    // A long line from the top left corner, meant to run across both squares: over the green one
    // of its own layer, under the red one of the later layer.
    text.text.setString("MMMMMMMM");
    text.text.setFillColor(sf::Color::White);
    scene.texts.push_back(text);

    const sf::Image frame = Frame();
    bool whiteOverGreen = false;
    // One pure white pixel is enough, since letters fill only part of the square; the red square
    // below must be intact everywhere.
    for (unsigned x = 0; x < 10; ++x)
        for (unsigned y = 10; y < 20; ++y)
            whiteOverGreen = whiteOverGreen || frame.getPixel(x, y) == sf::Color::White;
    EXPECT_TRUE(whiteOverGreen);
    for (unsigned x = 20; x < 30; ++x)
        for (unsigned y = 10; y < 20; ++y)
            ASSERT_EQ(frame.getPixel(x, y), sf::Color::Red) << x << ", " << y;
}

TEST_F(Render, ImagesOfOddSizesDrawOrAreSkipped)
{
    Add("dot", 5, 5);
    Add("none", 20, 20);
    Add("wide", 0, 30);
    // Absent from `game.images`, so the manager is asked for a name it was not given.
    Add("unknown", 40, 40);
    const sf::Image frame = Frame();
    EXPECT_EQ(frame.getPixel(5, 5), sf::Color::Blue);
    EXPECT_EQ(frame.getPixel(6, 5), background);
    // Rows 10 to 47 hold the places of the three undrawable images and leave out the dot in row 5.
    EXPECT_TRUE(OnlyBackground(frame, sf::IntRect(0, 10, 64, 38)));
}

TEST(RenderWithoutWindow, ObjectsStillMoveAndAnimate)
{
    Game game;
    // A null target stands for no window: Render must still update the objects and empty the text
    // queue.
    RuntimeScene scene(nullptr, &game);
    scene.frameClock.SetFixedFrameDuration(0.1f);
    auto object = SizedObject("Ball", 4, 4);
    object->forces.emplace_back();
    object->forces.back().SetY(-30);
    scene.objects.push_back(object);
    scene.texts.emplace_back();

    scene.UpdateTime();
    scene.Render();

    // -30 x 0.1 = -3; the force, left at its default clearing, is gone after that one frame.
    EXPECT_FLOAT_EQ(object->GetY(), -3);
    EXPECT_TRUE(object->forces.empty());
    EXPECT_TRUE(scene.texts.empty());
}
