/*
 * Exercises an Object on its own, with no scene or window: how its forces add up and fade, how
 * elapsed time advances its sprites, and where its image is placed. The tests write public fields
 * directly, then call UpdateForce, UpdateTime or GetCurrentSprite and read the result back.
 * Placement is cached behind needUpdate, so position and scale are set before the first
 * GetCurrentSprite call unless the cache itself is under test.
 */
#include "RuntimeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Angles are in degrees: 90 with length 2 gives a force of about (0, 2).
Force ForceAngleLength(float angle, float length, float clearing)
{
    Force force;
    force.SetAngle(angle);
    force.SetLength(length);
    force.SetClearing(clearing);
    return force;
}

// An object whose only direction holds `count` sprites, 0.1 s apart.
Object Animated(int count, bool loop)
{
    Object object("Walker");
    object.AddAnimation(OneDirection(std::vector<Sprite>(count, SizedSprite(4, 4)), false, loop, 0.1f));
    return object;
}
} // namespace

TEST(ObjectForces, TotalsAddEveryForceAndTheBounceForce)
{
    Object object("Ball");
    EXPECT_EQ(object.TotalForceX(), 0);
    EXPECT_EQ(object.TotalForceLength(), 0);
    EXPECT_EQ(object.TotalForceAngle(), 0);

    object.forces.push_back(ForceXY(3, 0, 1));
    object.forces.push_back(ForceAngleLength(90, 2, 1));
    // The bounce force is held apart from the list but counts in the totals: x is 3 + 0 + 0 = 3
    // and y is 0 + 2 + 2 = 4, hence length 5 and angle atan(4 / 3) = 53.13 degrees.
    object.bounceForce = ForceXY(0, 2, 0);
    EXPECT_NEAR(object.TotalForceX(), 3, 1e-5);
    EXPECT_NEAR(object.TotalForceY(), 4, 1e-5);
    EXPECT_NEAR(object.TotalForceLength(), 5, 5e-5);
    EXPECT_NEAR(object.TotalForceAngle(), 53.13, 0.01);
}

TEST(ObjectForces, OppositeForcesCancelAndALeftwardForceHasAngle180)
{
    Object object("Ball");
    object.forces.push_back(ForceXY(-10, 0, 1));
    EXPECT_NEAR(object.TotalForceAngle(), 180, 1e-4);

    object.forces.push_back(ForceXY(10, 0, 1));
    EXPECT_EQ(object.TotalForceLength(), 0);
}

TEST(ObjectForces, ClearingDampsForTheFrameAndRemovesSpentForces)
{
    struct Case
    {
        float clearing;
        std::size_t forcesLeft;
        float lengthLeft;
    };
    // A force loses the share (1 - clearing) x time of its length: 100 x (1 - 0.5 x 0.1) = 95.
    // Clearing 1 keeps it whole, while clearing 0 removes it after one update instead of leaving
    // 90.
    for (const Case& c : {Case{0, 0, 0}, Case{0.5f, 1, 95}, Case{1, 1, 100}})
    {
        Object object("Ball");
        object.forces.push_back(ForceAngleLength(0, 100, c.clearing));
        EXPECT_TRUE(object.UpdateForce(0.1f));
        // Stops the test on a wrong count, so that forces[0] below is not read from an empty list.
        ASSERT_EQ(object.forces.size(), c.forcesLeft) << "clearing " << c.clearing;
        if (c.forcesLeft)
        {
            EXPECT_NEAR(object.forces[0].GetLength(), c.lengthLeft, 1e-4) << "clearing " << c.clearing;
        }
    }
}

TEST(ObjectForces, SpentForcesLeaveTheOthersInOrderAndTheBounceForceStays)
{
    Object object("Ball");
    object.forces.push_back(ForceXY(1, 0, 1));
    // Only this middle force has clearing 0, so its removal must close the gap without swapping
    // its neighbours.
    object.forces.push_back(ForceXY(2, 0, 0));
    object.forces.push_back(ForceXY(3, 0, 1));
    object.bounceForce = ForceXY(0, 50, 0);

    object.UpdateForce(0.02f);

    ASSERT_EQ(object.forces.size(), 2u);
    EXPECT_FLOAT_EQ(object.forces[0].GetX(), 1);
    EXPECT_FLOAT_EQ(object.forces[1].GetX(), 3);
    // The bounce force is a member and cannot be erased like a list entry; once spent, its length
    // drops to zero.
    EXPECT_EQ(object.bounceForce.GetLength(), 0);
    EXPECT_EQ(object.TotalForceY(), 0);
}

TEST(ObjectForces, AFadingForceShrinksEveryFrameWithoutBeingRemoved)
{
    Object object("Ball");
    object.forces.push_back(ForceAngleLength(0, 100, 0.5f));
    for (int frame = 0; frame < 10; ++frame)
        object.UpdateForce(0.1f);
    ASSERT_EQ(object.forces.size(), 1u);
    // Each update multiplies the length by 1 - 0.5 x 0.1 = 0.95, so ten of them leave about 59.87.
    EXPECT_NEAR(object.forces[0].GetLength(), 100 * std::pow(0.95, 10), 1e-3);
}

TEST(ObjectAnimation, AdvancesByWholeFramesAndDropsTheRemainder)
{
    Object walker = Animated(8, true);
    // 0.35 s holds three whole periods of 0.1 s; the remaining 0.05 s is discarded, not carried
    // over to the next sprite.
    walker.UpdateTime(0.35f);
    EXPECT_EQ(walker.sprite, 3);
    EXPECT_EQ(walker.timeElapsedOnCurrentSprite, 0);
    EXPECT_TRUE(walker.needUpdate);

    // Exactly one time between frames is not enough: the time must be exceeded.
    walker.UpdateTime(0.1f);
    EXPECT_EQ(walker.sprite, 3);
    // The 0.1 s from the previous call was kept because no sprite changed; with 0.05 s more the
    // total exceeds the period and one sprite is gained.
    walker.UpdateTime(0.05f);
    EXPECT_EQ(walker.sprite, 4);
}

TEST(ObjectAnimation, NoTimeBetweenFramesAdvancesOneSpriteEachFrame)
{
    Object walker("Walker");
    walker.AddAnimation(OneDirection(std::vector<Sprite>(4, SizedSprite(4, 4)), false, true, 0));
    // With a zero period there is no number of whole frames to compute, so 5 s and 0.001 s both
    // advance by exactly one sprite.
    walker.UpdateTime(5.f);
    EXPECT_EQ(walker.sprite, 1);
    walker.UpdateTime(0.001f);
    EXPECT_EQ(walker.sprite, 2);
}

TEST(ObjectAnimation, EndOfDirectionLoopsOrStaysOnTheLastSprite)
{
    struct Case
    {
        bool loop;
        float seconds; // from sprite 2 of 4
        int expected;
    };
    // From sprite 2, 0.25 s is two steps and passes the end: a loop restarts at 0, otherwise
    // sprite 3 stays. Looping restarts instead of taking a remainder: 0.55 s is five steps, and 7
    // modulo 4 would give 3, yet 0 is expected. The 1e30 s case gives a step count far beyond the
    // range of an int.
    for (const Case& c : {Case{false, 0.15f, 3}, Case{false, 0.25f, 3}, Case{false, 10.f, 3}, Case{true, 0.15f, 3},
                          Case{true, 0.25f, 0}, Case{true, 0.55f, 0}, Case{true, 1e30f, 0}})
    {
        Object walker = Animated(4, c.loop);
        walker.sprite = 2;
        walker.UpdateTime(c.seconds);
        EXPECT_EQ(walker.sprite, c.expected) << "loop " << c.loop << ", " << c.seconds << " s";
    }
}

TEST(ObjectAnimation, PausedAnimationDoesNotMove)
{
    Object walker = Animated(4, true);
    walker.animationPaused = true;
    // Cleared beforehand so that the last check can tell whether UpdateTime set it.
    walker.needUpdate = false;
    walker.UpdateTime(5.f);
    EXPECT_EQ(walker.sprite, 0);
    EXPECT_EQ(walker.timeElapsedOnCurrentSprite, 0);
    EXPECT_FALSE(walker.needUpdate);
}

TEST(ObjectAnimation, ObjectWithoutAnimationsStaysOnSpriteZero)
{
    Object empty("Empty");
    // Keeps anything printed for the missing animation out of the test output; the text itself is
    // not checked.
    testing::internal::CaptureStdout();
    empty.UpdateTime(5.f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(empty.sprite, 0);
}

TEST(ObjectPlacement, ScaledEightDirectionSpriteStaysCentredOnTheUnscaledImage)
{
    auto object = SizedObject("Box", 10, 10);
    object->X = 100;
    object->Y = 100;
    object->scaleX = 2;
    object->scaleY = 2;
    // The red value does not fit in a byte and must come out as 255; the opacity becomes the alpha
    // of the same colour.
    object->SetColor(0x1FF, 128, 7);
    object->SetOpacite(40);

    const sf::Sprite& drawable = object->GetCurrentSprite();
    // Scaling grows the image from its top left corner, so the position moves back by half the
    // growth: 100 + 10 x (1 - 2) / 2 = 95. The image then spans 95 to 115, still centred on 105.
    EXPECT_EQ(drawable.getPosition(), sf::Vector2f(95, 95));
    EXPECT_EQ(drawable.getScale(), sf::Vector2f(2, 2));
    EXPECT_EQ(drawable.getColor(), sf::Color(255, 128, 7, 40));
    EXPECT_EQ(drawable.getOrigin(), sf::Vector2f(0, 0));
    EXPECT_EQ(drawable.getRotation(), 0);
    EXPECT_FALSE(object->needUpdate);
    EXPECT_EQ(object->GetWidth(), 20);
    EXPECT_EQ(object->GetHeight(), 20);
}

TEST(ObjectPlacement, OriginPointShiftsTheImage)
{
    auto object = SizedObject("Box", 10, 6);
    Point& origin = object->GetAnimationToModify(0)->GetDirectionToModify(0)->ModSprite(0)->origine;
    origin.x = 3;
    origin.y = 2;
    object->X = 50;
    object->Y = 40;
    object->scaleY = 0.5f;

    // The origin point is subtracted unscaled, then the centring correction is added: x is 50 - 3
    // = 47, y is 40 - 2 + 6 x (1 - 0.5) / 2 = 39.5. GetSpriteY leaves out that correction and
    // gives 38.
    EXPECT_EQ(object->GetCurrentSprite().getPosition(), sf::Vector2f(47, 39.5f));
    EXPECT_EQ(object->GetSpriteX(), 47);
    EXPECT_EQ(object->GetSpriteY(), 38);
    EXPECT_EQ(object->GetCenterX(), 5);
    // Unlike GetSpriteY, the centre and the height follow the scale: 6 x 0.5 = 3, half of which is
    // 1.5.
    EXPECT_EQ(object->GetCenterY(), 1.5f);
    EXPECT_EQ(object->GetHeight(), 3);
}

TEST(ObjectPlacement, RotatingSpriteTurnsAroundItsCentreWhateverTheScale)
{
    for (const float scale : {1.f, 2.f, 0.5f})
    {
        auto object = SizedObject("Arrow", 10, 20, true);
        object->X = 100;
        object->Y = 50;
        object->scaleX = scale;
        object->scaleY = scale;
        object->SetDirec(30);

        const sf::Sprite& drawable = object->GetCurrentSprite();
        // The drawable's origin is the middle of the image, so its position is that middle, (100 +
        // 10 / 2, 50 + 20 / 2), and no scale correction is needed.
        EXPECT_EQ(drawable.getPosition(), sf::Vector2f(105, 60)) << "scale " << scale;
        EXPECT_EQ(drawable.getOrigin(), sf::Vector2f(5, 10));
        // SFML turns clockwise on screen, as object angles grow.
        EXPECT_EQ(drawable.getRotation(), 30);
        // The centre point lands where the unscaled, unturned image would have it.
        const sf::Vector2f centre = drawable.getTransform().transformPoint(5, 10);
        EXPECT_NEAR(centre.x, 105, 1e-4);
        EXPECT_NEAR(centre.y, 60, 1e-4);
    }
}

TEST(ObjectPlacement, RotatingSpriteWithAnOffCentrePoint)
{
    auto object = SizedObject("Arrow", 10, 10, true);
    Sprite& sprite = *object->GetAnimationToModify(0)->GetDirectionToModify(0)->ModSprite(0);
    // Turns off the automatic centre, the middle of the image, so that the point set below is
    // used.
    sprite.SetCentreAutomatic(false);
    sprite.centre.x = 2;
    sprite.centre.y = 4;
    object->scaleX = 3;
    object->scaleY = 1;
    object->SetDirec(-90);

    const sf::Sprite& drawable = object->GetCurrentSprite();
    // x: 2 x 3 + 0 - 0 + 10 x (1 - 3) x 0.5; y: 4 x 1 + 0.
    EXPECT_EQ(drawable.getPosition(), sf::Vector2f(-4, 4));
    EXPECT_EQ(drawable.getOrigin(), sf::Vector2f(2, 4));
    // SFML keeps rotations between 0 and 360, so -90 reads back as 270.
    EXPECT_EQ(drawable.getRotation(), 270);
}

TEST(ObjectPlacement, PlacementIsRecomputedOnlyWhenAsked)
{
    auto object = SizedObject("Box", 10, 10);
    object->GetCurrentSprite();
    object->X = 30;
    // Writing X does not raise needUpdate, so the position computed by the first call is still
    // returned.
    EXPECT_EQ(object->GetCurrentSprite().getPosition().x, 0);
    object->needUpdate = true;
    EXPECT_EQ(object->GetCurrentSprite().getPosition().x, 30);
}

TEST(ObjectPlacement, InstancesArePlacedIndependently)
{
    auto model = SizedObject("Box", 10, 10);
    Object first(*model);
    Object second(*model);
    first.X = 10;
    second.X = 20;
    EXPECT_EQ(first.GetCurrentSprite().getPosition().x, 10);
    EXPECT_EQ(second.GetCurrentSprite().getPosition().x, 20);
    // Read again after the second copy was placed, to show that placing one copy does not move the
    // drawable of the other.
    EXPECT_EQ(first.GetCurrentSprite().getPosition().x, 10);
}
