/*
 * Checks collisions between sprites at two levels: whole-number bounding boxes, then the pixels
 * inside the overlap of those boxes. The geometry tests pin down rotation, rounding and edges on
 * bare sprites, and the fixture's tests go through runtime objects with images filled in memory. A
 * slow walk over every scene point serves as the reference for thousands of random pairs. The last
 * test uses sprites so large that such a walk would be impractical.
 */
#include "runtime/Collisions.h"

#include "RuntimeFixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace
{
// Keeps the images the objects read their pixels from.
class Collisions : public testing::Test
{
protected:
    // An object at (x, y) showing the whole of an image filled with the colour.
    std::shared_ptr<RuntimeObject> Solid(float x, float y, unsigned width = 10, unsigned height = 10,
                                         sf::Color color = sf::Color::Red, bool rotating = false)
    {
        // Each object gets its own image, and the sprite keeps a plain pointer to it, so the image
        // has to stay in place as long as the object is tested.
        images.push_back(Filled(width, height, color));
        auto object = SizedObject("Block", static_cast<int>(width), static_cast<int>(height), rotating);
        CurrentSprite(*object).imagePixels = &images.back();
        object->SetX(x);
        object->SetY(y);
        return object;
    }

    // Gives the first sprite of the first direction of the first animation, the one these objects
    // show.
    static Sprite& CurrentSprite(RuntimeObject& object)
    {
        return *object.GetAnimationToModify(0)->GetDirectionToModify(0)->ModSprite(0);
    }

    // A deque, because push_back leaves its existing elements where they are. A vector would move
    // the images when it grows and leave earlier sprites pointing at freed memory.
    std::deque<sf::Image> images;
};

// The test as a walk over every whole scene point of the overlap, each mapped into both images.
bool EveryPointTest(const PlacedSprite& first, const PlacedSprite& second, sf::Uint8 alphaLimit)
{
    // The slow reference for PixelPerfectTest: it shares only GetAABB with it and otherwise asks
    // SFML's own transforms where each point falls.
    const CollisionBox a = GetAABB(first.drawable);
    const CollisionBox b = GetAABB(second.drawable);
    const auto solid = [alphaLimit](const PlacedSprite& sprite, const sf::Vector2f& local)
    {
        const sf::IntRect rectangle = sprite.drawable.getTextureRect();
        // Both limits are strict, so a point exactly on the sprite's left or top edge is not
        // solid. This is why two unscaled sprites sharing a single column do not collide.
        if (!(local.x > 0 && local.y > 0 && local.x < rectangle.width && local.y < rectangle.height))
            return false;
        // Local coordinates start at the corner of the texture rectangle, so its offset leads to
        // the pixel in the whole image. The fraction is dropped: local 3.9 in a rectangle starting
        // at 10 reads column 13.
        const long long x = rectangle.left + static_cast<long long>(local.x);
        const long long y = rectangle.top + static_cast<long long>(local.y);
        const sf::Vector2u size = sprite.pixels->getSize();
        // A texture rectangle may reach beyond the image; points there count as empty rather than
        // being read.
        return x < size.x && y < size.y &&
               sprite.pixels->getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > alphaLimit;
    };
    // Right and bottom are excluded. When the boxes do not meet, the range is empty and the answer
    // is false.
    for (long long x = std::max(a.left, b.left); x < std::min(a.right, b.right); ++x)
        for (long long y = std::max(a.top, b.top); y < std::min(a.bottom, b.bottom); ++y)
        {
            const sf::Vector2f point(static_cast<float>(x), static_cast<float>(y));
            if (solid(first, first.drawable.getInverseTransform().transformPoint(point)) &&
                solid(second, second.drawable.getInverseTransform().transformPoint(point)))
                return true;
        }
    return false;
}

void ExpectBox(const CollisionBox& box, int left, int top, int right, int bottom)
{
    EXPECT_EQ(box.left, left);
    EXPECT_EQ(box.top, top);
    EXPECT_EQ(box.right, right);
    EXPECT_EQ(box.bottom, bottom);
}
} // namespace

TEST(CollisionGeometry, RotatePointTurnsCounterClockwiseOnScreen)
{
    // The y axis points down on screen, so a quarter turn counter-clockwise takes (1, 0) to (0,
    // -1), one unit up.
    const sf::Vector2f turned = RotatePoint(sf::Vector2f(1, 0), 90);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, -1, 1e-6);
    const sf::Vector2f back = RotatePoint(turned, -90);
    EXPECT_NEAR(back.x, 1, 1e-6);
    EXPECT_NEAR(back.y, 0, 1e-6);
}

TEST(CollisionGeometry, BoxesTouchingAtTheirEdgeDoNotIntersect)
{
    // Boxes are left, top, right, bottom, with the last two excluded: a box ending at 10 shares
    // column 9 with one starting at 9, and nothing with one starting at 10.
    EXPECT_TRUE(Intersects({0, 0, 10, 10}, {9, 0, 19, 10}));
    EXPECT_FALSE(Intersects({0, 0, 10, 10}, {10, 0, 20, 10}));
    EXPECT_FALSE(Intersects({0, 0, 10, 10}, {0, 10, 10, 20}));
    // A box whose right and bottom lie before its left and top meets nothing, even when its
    // corners are inside the other box.
    EXPECT_FALSE(Intersects({5, 5, 0, 0}, {0, 0, 10, 10}));
}

TEST(CollisionGeometry, UnturnedBoxIsCutTowardsZero)
{
    sf::Sprite drawable;
    drawable.setTextureRect(sf::IntRect(0, 0, 10, 4));
    drawable.setPosition(-2.5f, 3.7f);
    drawable.setScale(1.5f, 2);
    // The exact box runs from (-2.5, 3.7) to (12.5, 11.7), since 10 x 4 scaled by 1.5 and 2 makes
    // 15 x 8. Dropping the fractions gives -2 on the left, where rounding down would give -3.
    ExpectBox(GetAABB(drawable), -2, 3, 12, 11);
}

TEST(CollisionGeometry, SquareTurnedBy45DegreesHasABoxAbout141TimesWider)
{
    sf::Sprite drawable;
    drawable.setTextureRect(sf::IntRect(0, 0, 10, 10));
    drawable.setRotation(45);
    // The turn is around the top left corner: the side corners land at x = -7.07 and 7.07 and the
    // far one at y = 14.14, then the fractions are dropped.
    ExpectBox(GetAABB(drawable), -7, 0, 7, 14);
}

TEST(CollisionGeometry, TurnedBoxesCoverWhatSfmlDraws)
{
    for (const float angle : {30.f, 90.f, 135.f, 200.f, 300.f})
    {
        sf::Sprite drawable;
        drawable.setTextureRect(sf::IntRect(0, 0, 40, 10));
        drawable.setOrigin(20, 5);
        drawable.setPosition(100, 100);
        drawable.setScale(2, 1);
        drawable.setRotation(angle);

        const CollisionBox box = GetAABB(drawable);
        const sf::FloatRect drawn = drawable.getGlobalBounds();
        // The box has whole coordinates and SFML's bounds do not, so each side may be off by a
        // little more than one pixel.
        EXPECT_NEAR(box.left, drawn.left, 1.5) << angle;
        EXPECT_NEAR(box.top, drawn.top, 1.5) << angle;
        EXPECT_NEAR(box.right, drawn.left + drawn.width, 1.5) << angle;
        EXPECT_NEAR(box.bottom, drawn.top + drawn.height, 1.5) << angle;
    }
}

TEST_F(Collisions, NeighboursSharingOnlyTheFirstColumnOfOneImageDoNotCollide)
{
    struct Case
    {
        float secondX;
        float secondY;
        bool boxes;
        bool pixels;
    };
    // With the second block at 8, columns 8 and 9 are shared; column 8 is its left edge and not
    // solid, but column 9 is solid in both. At 9 only its edge column is shared, so the boxes meet
    // and the pixels do not. Negative positions swap the roles of the two blocks.
    for (const Case& c :
         {Case{8, 0, true, true}, Case{9, 0, true, false}, Case{10, 0, false, false}, Case{0, 9, true, false},
          Case{-9, 0, true, false}, Case{-8, 0, true, true}, Case{0, -8, true, true}})
    {
        auto first = Solid(0, 0);
        auto second = Solid(c.secondX, c.secondY);
        EXPECT_EQ(CheckCollisionNP(*first, *second), c.boxes) << c.secondX << ", " << c.secondY;
        EXPECT_EQ(CheckCollision(*first, *second), c.pixels) << c.secondX << ", " << c.secondY;
    }
}

TEST_F(Collisions, PixelsCountFromAlphaTwo)
{
    struct Case
    {
        sf::Uint8 alpha;
        bool collides;
    };
    // An alpha of 1 still counts as empty and 2 is solid. Both orders are checked, as either
    // object may be the transparent one.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}})
    {
        auto first = Solid(0, 0, 10, 10, sf::Color(255, 0, 0, c.alpha));
        auto second = Solid(5, 5);
        EXPECT_TRUE(CheckCollisionNP(*first, *second));
        EXPECT_EQ(CheckCollision(*first, *second), c.collides) << int(c.alpha);
        EXPECT_EQ(CheckCollision(*second, *first), c.collides) << int(c.alpha);
    }
}

TEST_F(Collisions, AlphaLimitZeroIsTheBoxTest)
{
    auto first = Solid(0, 0, 10, 10, sf::Color::Transparent);
    auto second = Solid(5, 5, 10, 10, sf::Color::Transparent);
    // Zero is a case of its own: fully transparent pixels are not above 0, yet the answer is true
    // as soon as the boxes meet.
    EXPECT_TRUE(PixelPerfectTest(PlacedSpriteOf(*first), PlacedSpriteOf(*second), 0));
    EXPECT_FALSE(PixelPerfectTest(PlacedSpriteOf(*first), PlacedSpriteOf(*second), 1));
}

TEST_F(Collisions, PixelsAreReadWithinTheSubRectangle)
{
    // Left half transparent, right half opaque.
    sf::Image halves = Filled(20, 10, sf::Color::Transparent);
    for (unsigned x = 10; x < 20; ++x)
        for (unsigned y = 0; y < 10; ++y)
            halves.setPixel(x, y, sf::Color::Blue);

    for (const bool rightHalf : {false, true})
    {
        auto framed = Solid(0, 0);
        Sprite& sprite = CurrentSprite(*framed);
        sprite.imagePixels = &halves;
        // The sprite shows one half of the wide image. Reading from column 0 whatever the
        // rectangle would find the transparent half both times.
        sprite.renderSprite.setTextureRect(sf::IntRect(rightHalf ? 10 : 0, 0, 10, 10));

        auto other = Solid(3, 3);
        EXPECT_EQ(CheckCollision(*framed, *other), rightHalf);
    }
}

TEST_F(Collisions, UnboundSpritesHaveNoSolidPixels)
{
    // No image is attached here, unlike in Solid. The box test needs none, while the pixel test
    // must answer false without reading any pixels.
    auto unbound = SizedObject("Ghost", 10, 10);
    auto solid = Solid(2, 2);
    EXPECT_TRUE(CheckCollisionNP(*unbound, *solid));
    EXPECT_FALSE(CheckCollision(*unbound, *solid));
}

TEST_F(Collisions, ScaledSpriteCollidesWithItsScaledSize)
{
    auto big = Solid(100, 100);
    big->SetScaleX(2);
    big->SetScaleY(2);
    // Scaling is around the centre (105, 105), so a 20 x 20 block reaches 10 to each side, from 95
    // to 115.
    ExpectBox(GetAABB(big->GetCurrentSprite()), 95, 95, 115, 115);

    auto right = Solid(112, 100);
    EXPECT_TRUE(CheckCollision(*big, *right));
    auto farther = Solid(115, 100);
    EXPECT_FALSE(CheckCollisionNP(*big, *farther));
}

TEST_F(Collisions, TurnedBarCollidesWhereItIsDrawn)
{
    // A 20 x 2 bar turning around its centre (10, 1), and a square above that centre.
    auto bar = Solid(0, 0, 20, 2, sf::Color::Green, true);
    auto square = Solid(8, -8, 4, 4);
    EXPECT_FALSE(CheckCollisionNP(*bar, *square));

    // Upright, the bar covers x from 9 to 11 and y from -9 to 11, which passes through the square
    // at 8 to 12 and -8 to -4.
    bar->SetDirec(90);
    EXPECT_TRUE(CheckCollision(*bar, *square));
    // The boxes overlap at this angle, but at the square's height the bar is well to one side of
    // it, so only the pixels can tell them apart.
    bar->SetDirec(45);
    EXPECT_FALSE(CheckCollision(*bar, *square));
}

TEST_F(Collisions, HiddenObjectsStillCollide)
{
    // Hiding affects drawing alone; the collision tests do not look at it.
    auto hidden = Solid(0, 0);
    hidden->SetHidden(true);
    auto other = Solid(5, 5);
    EXPECT_TRUE(CheckCollision(*hidden, *other));
}

// Random sprites, scaled, moved by fractions of a pixel and sometimes turned, with scattered
// solid pixels: the test gives what a walk over every scene point of the overlap gives.
TEST(PixelPerfect, AnswersAsAWalkOverEveryScenePoint)
{
    // The fixed seed repeats the same trials on each run, so a trial number in a failure can be
    // found again.
    std::mt19937 random(12);
    const auto uniform = [&random](float low, float high)
    { return std::uniform_real_distribution<float>(low, high)(random); };
    const auto whole = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const float scales[] = {0.5f, 1, 1, 1.5f, 2, 3, 7.25f};

    int collisions = 0;
    for (int trial = 0; trial < 3000; ++trial)
    {
        sf::Image images[2];
        sf::Sprite drawables[2];
        // One trial in four turns both sprites; the rest exercise the unturned case with scales
        // and fractional positions.
        const bool turned = trial % 4 == 0;
        for (int k = 0; k < 2; ++k)
        {
            const unsigned width = whole(1, 12), height = whole(1, 12);
            images[k].create(width, height, sf::Color::Transparent);
            for (unsigned x = 0; x < width; ++x)
                for (unsigned y = 0; y < height; ++y)
                    if (whole(0, 1) == 0)
                        images[k].setPixel(x, y, sf::Color(0, 0, 0, static_cast<sf::Uint8>(whole(0, 3))));
            // Alphas from 0 to 3 lie on both sides of the limit of 1 used below, so about a
            // quarter of all pixels are solid.
            drawables[k].setTextureRect(sf::IntRect(0, 0, static_cast<int>(width), static_cast<int>(height)));
            drawables[k].setScale(scales[whole(0, 6)], scales[whole(0, 6)]);
            drawables[k].setPosition(uniform(-6, 6), uniform(-6, 6));
            if (turned)
            {
                drawables[k].setOrigin(uniform(0, 6), uniform(0, 6));
                drawables[k].setRotation(uniform(0, 360));
            }
        }
        const PlacedSprite first{drawables[0], &images[0]};
        const PlacedSprite second{drawables[1], &images[1]};
        const bool expected = EveryPointTest(first, second, 1);
        collisions += expected;
        ASSERT_EQ(PixelPerfectTest(first, second, 1), expected) << "trial " << trial;
    }
    // Both answers came up often enough for the comparison to mean something.
    EXPECT_GT(collisions, 300);
    EXPECT_LT(collisions, 2700);
}

// Two transparent 32 x 32 sprites scaled 3000 times cover 9 * 10^9 scene points: the test reads
// their pixels instead of walking those points.
TEST_F(Collisions, HugelyScaledSpritesAreTestedByTheirPixels)
{
    // Turned and unturned sprites both have to be answered quickly.
    for (const bool rotating : {false, true})
    {
        auto first = Solid(0, 0, 32, 32, sf::Color::Transparent, rotating);
        auto second = Solid(10, 10, 32, 32, sf::Color::Transparent, rotating);
        for (auto* object : {&first, &second})
        {
            (*object)->SetScaleX(3000);
            (*object)->SetScaleY(3000);
            (*object)->SetDirec(rotating ? 30 : 0);
        }
        EXPECT_TRUE(CheckCollisionNP(*first, *second));
        // With nothing solid there is no early hit, so the test must rule out the whole overlap.
        EXPECT_FALSE(CheckCollision(*first, *second)) << rotating;

        auto solid = Solid(5000, 5000, 32, 32, sf::Color::Red, rotating);
        solid->SetScaleX(3000);
        solid->SetScaleY(3000);
        solid->SetDirec(rotating ? 30 : 0);
        // The small block lies deep inside the huge one, which reaches 48000 units from its centre
        // before turning, so a solid pixel must be found there at either angle.
        EXPECT_TRUE(CheckCollision(*solid, *Solid(20000, 20000, 4, 4))) << rotating;
    }
}
