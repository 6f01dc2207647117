/*
 * Checks how a single RuntimeObject adds up and damps its forces, advances its animation and
 * places its drawable, with no scene, window or image file. Each test builds a small model, calls
 * the update methods with a chosen duration and compares exact results. Moving and damping are
 * separate steps: MoveByForces changes the position, UpdateForce shrinks or removes the forces.
 * Setters only change the object's state; GetCurrentSprite or RefreshPlacement then brings the
 * drawable up to date, and PlacementStamp tells whether that changed anything.
 */
#include "RuntimeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The polar counterpart of ForceXY, with the angle in degrees: angle 90 and length 2 give about
// (0, 2).
Force ForceAngleLength(float angle, float length, float clearing)
{
    Force force;
    force.SetAngle(angle);
    force.SetLength(length);
    force.SetClearing(clearing);
    return force;
}

// An object whose only direction holds `count` sprites, 0.1 s apart.
RuntimeObject Animated(int count, bool loop)
{
    auto model = std::make_shared<Object>("Walker");
    // The sprites are equal copies, since these tests look at the index and not at the picture.
    model->AddAnimation(OneDirection(std::vector<Sprite>(count, SizedSprite(4, 4)), false, loop, 0.1f));
    return RuntimeObject(model);
}

// Has no animation at all, which is enough for forces.
RuntimeObject Ball()
{
    return RuntimeObject(std::make_shared<Object>("Ball"));
}
} // namespace

TEST(ObjectForces, TotalsAddEveryForceAndTheBounceForce)
{
    RuntimeObject object = Ball();
    // Without forces the angle is 0 too, so callers need no special case for an object at rest.
    EXPECT_EQ(object.TotalForceX(), 0);
    EXPECT_EQ(object.TotalForceLength(), 0);
    EXPECT_EQ(object.TotalForceAngle(), 0);

    object.forces.push_back(ForceXY(3, 0, 1));
    object.forces.push_back(ForceAngleLength(90, 2, 1));
    // The bounce force is a member of its own outside `forces`, yet it counts in the totals: x = 3
    // + 0, y = 2 + 2, so the length is 5 and the angle atan(4 / 3), about 53.13 degrees.
    object.bounceForce = ForceXY(0, 2, 0);
    EXPECT_NEAR(object.TotalForceX(), 3, 1e-5);
    EXPECT_NEAR(object.TotalForceY(), 4, 1e-5);
    EXPECT_NEAR(object.TotalForceLength(), 5, 5e-5);
    EXPECT_NEAR(object.TotalForceAngle(), 53.13, 0.01);
}

TEST(ObjectForces, OppositeForcesCancelAndALeftwardForceHasAngle180)
{
    RuntimeObject object = Ball();
    // The ratio y / x is 0 for this force as it is for a rightward one, so the angle has to take
    // the sign of x into account.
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
    // The length is multiplied by 1 - (1 - clearing) x seconds: clearing 0.5 over 0.1 s gives 100
    // x 0.95 = 95, and clearing 1 loses nothing. Clearing 0 is the exception: the force is removed
    // outright, not reduced to 90.
    for (const Case& c : {Case{0, 0, 0}, Case{0.5f, 1, 95}, Case{1, 1, 100}})
    {
        RuntimeObject object = Ball();
        object.forces.push_back(ForceAngleLength(0, 100, c.clearing));
        EXPECT_TRUE(object.UpdateForce(0.1f));
        // Must stop the test on a mismatch, as the next lines index the list.
        ASSERT_EQ(object.forces.size(), c.forcesLeft) << "clearing " << c.clearing;
        if (c.forcesLeft)
        {
            EXPECT_NEAR(object.forces[0].GetLength(), c.lengthLeft, 1e-4) << "clearing " << c.clearing;
        }
    }
}

TEST(ObjectForces, SpentForcesLeaveTheOthersInOrderAndTheBounceForceStays)
{
    RuntimeObject object = Ball();
    object.forces.push_back(ForceXY(1, 0, 1));
    // The spent force sits in the middle, so a removal that swaps in the last element or skips the
    // neighbour would show in the order or the count.
    object.forces.push_back(ForceXY(2, 0, 0));
    object.forces.push_back(ForceXY(3, 0, 1));
    object.bounceForce = ForceXY(0, 50, 0);

    object.UpdateForce(0.02f);

    ASSERT_EQ(object.forces.size(), 2u);
    EXPECT_FLOAT_EQ(object.forces[0].GetX(), 1);
    EXPECT_FLOAT_EQ(object.forces[1].GetX(), 3);
    // With clearing 0 the bounce force is set to zero length, as it is a member that cannot be
    // erased like a list entry.
    EXPECT_EQ(object.bounceForce.GetLength(), 0);
    EXPECT_EQ(object.TotalForceY(), 0);
}

TEST(ObjectForces, AFadingForceShrinksEveryFrameWithoutBeingRemoved)
{
    RuntimeObject object = Ball();
    object.forces.push_back(ForceAngleLength(0, 100, 0.5f));
    for (int frame = 0; frame < 10; ++frame)
        object.UpdateForce(0.1f);
    ASSERT_EQ(object.forces.size(), 1u);
    // The loss compounds, 0.95 at each of ten frames, leaving about 59.87. The length approaches
    // zero without reaching it, so the force stays in the list.
    EXPECT_NEAR(object.forces[0].GetLength(), 100 * std::pow(0.95, 10), 1e-3);
}

TEST(ObjectAnimation, AdvancesByWholeFramesAndDropsTheRemainder)
{
    RuntimeObject walker = Animated(8, true);
    // 0.35 s holds three whole periods of 0.1 s; the 0.05 s left over is discarded when the sprite
    // changes. Were it kept, the next 0.1 s would make 0.15 s and advance the sprite.
    walker.UpdateTime(0.35f);
    EXPECT_EQ(walker.GetSpriteIndex(), 3);

    // Exactly one time between frames is not enough: the time must be exceeded.
    walker.UpdateTime(0.1f);
    EXPECT_EQ(walker.GetSpriteIndex(), 3);
    // Time that did not change the sprite is kept: 0.1 + 0.05 = 0.15 s now exceeds one period.
    walker.UpdateTime(0.05f);
    EXPECT_EQ(walker.GetSpriteIndex(), 4);
}

TEST(ObjectAnimation, NoTimeBetweenFramesAdvancesOneSpriteEachFrame)
{
    auto model = std::make_shared<Object>("Walker");
    // A period of 0 cannot be used as a divisor, so each update moves on by one sprite, whether it
    // lasts 5 s or 0.001 s.
    model->AddAnimation(OneDirection(std::vector<Sprite>(4, SizedSprite(4, 4)), false, true, 0));
    RuntimeObject walker(model);
    walker.UpdateTime(5.f);
    EXPECT_EQ(walker.GetSpriteIndex(), 1);
    walker.UpdateTime(0.001f);
    EXPECT_EQ(walker.GetSpriteIndex(), 2);
}

TEST(ObjectAnimation, EndOfDirectionLoopsOrStaysOnTheLastSprite)
{
    struct Case
    {
        bool loop;
        float seconds; // from sprite 2 of 4
        int expected;
    };
    // With 0.1 s per sprite, 0.25 s is two steps, past the last sprite. A loop then restarts at 0
    // and does not carry the excess over: 0.55 s is five steps, and 2 + 5 = 7 would wrap to 3, but
    // 0 is expected. 1e30 s makes a step count too large for an int and must still end at 0.
    for (const Case& c : {Case{false, 0.15f, 3}, Case{false, 0.25f, 3}, Case{false, 10.f, 3}, Case{true, 0.15f, 3},
                          Case{true, 0.25f, 0}, Case{true, 0.55f, 0}, Case{true, 1e30f, 0}})
    {
        RuntimeObject walker = Animated(4, c.loop);
        ASSERT_TRUE(walker.SetSprite(2));
        walker.UpdateTime(c.seconds);
        EXPECT_EQ(walker.GetSpriteIndex(), c.expected) << "loop " << c.loop << ", " << c.seconds << " s";
    }
}

TEST(ObjectAnimation, PausedAnimationDoesNotMove)
{
    RuntimeObject walker = Animated(4, true);
    walker.SetAnimationPaused(true);
    walker.UpdateTime(5.f);
    EXPECT_EQ(walker.GetSpriteIndex(), 0);
    walker.SetAnimationPaused(false); // and the time paused is not counted
    // Half a period alone is too short to advance; had the 5 s of pause been counted, the sprite
    // would change here.
    walker.UpdateTime(0.05f);
    EXPECT_EQ(walker.GetSpriteIndex(), 0);
}

TEST(ObjectAnimation, ObjectWithoutAnimationsStaysOnSpriteZero)
{
    RuntimeObject empty(std::make_shared<Object>("Empty"));
    // Anything printed about the missing animation is discarded unchecked; only the index matters.
    testing::internal::CaptureStdout();
    empty.UpdateTime(5.f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(empty.GetSpriteIndex(), 0);
}

TEST(ObjectPlacement, ScaledEightDirectionSpriteStaysCentredOnTheUnscaledImage)
{
    auto object = SizedObject("Box", 10, 10);
    object->SetX(100);
    object->SetY(100);
    object->SetScaleX(2);
    object->SetScaleY(2);
    // Components are taken as bytes, so 0x1FF becomes 255; the opacity ends up as the alpha of the
    // same colour.
    object->SetColor(0x1FF, 128, 7);
    object->SetOpacite(40);

    const sf::Sprite& drawable = object->GetCurrentSprite();
    // The scaled image is 20 wide, 10 more than before, and half of that goes to each side: 100 +
    // 10 x (1 - 2) x 0.5 = 95.
    EXPECT_EQ(drawable.getPosition(), sf::Vector2f(95, 95));
    EXPECT_EQ(drawable.getScale(), sf::Vector2f(2, 2));
    EXPECT_EQ(drawable.getColor(), sf::Color(255, 128, 7, 40));
    EXPECT_EQ(drawable.getOrigin(), sf::Vector2f(0, 0));
    EXPECT_EQ(drawable.getRotation(), 0);
    EXPECT_EQ(object->GetWidth(), 20);
    EXPECT_EQ(object->GetHeight(), 20);
}

TEST(ObjectPlacement, OriginPointShiftsTheImage)
{
    auto object = SizedObject("Box", 10, 6);
    Point& origin = object->GetAnimationToModify(0)->GetDirectionToModify(0)->ModSprite(0)->origine;
    origin.x = 3;
    origin.y = 2;
    object->SetX(50);
    object->SetY(40);
    object->SetScaleY(0.5f);

    // x: 50 - 3 = 47. y: 40 - 2 = 38, plus 6 x (1 - 0.5) x 0.5 = 1.5 to keep the half-height image
    // centred, so 39.5. GetSpriteY leaves out that scaling shift and stays at 38.
    EXPECT_EQ(object->GetCurrentSprite().getPosition(), sf::Vector2f(47, 39.5f));
    EXPECT_EQ(object->GetSpriteX(), 47);
    EXPECT_EQ(object->GetSpriteY(), 38);
    EXPECT_EQ(object->GetCenterX(), 5);
    // The centre is measured on the scaled image, 6 x 0.5 / 2, while the unscaled width gives 10 /
    // 2.
    EXPECT_EQ(object->GetCenterY(), 1.5f);
    EXPECT_EQ(object->GetHeight(), 3);
}

TEST(ObjectPlacement, RotatingSpriteTurnsAroundItsCentreWhateverTheScale)
{
    for (const float scale : {1.f, 2.f, 0.5f})
    {
        auto object = SizedObject("Arrow", 10, 20, true);
        object->SetX(100);
        object->SetY(50);
        object->SetScaleX(scale);
        object->SetScaleY(scale);
        object->SetDirec(30);

        const sf::Sprite& drawable = object->GetCurrentSprite();
        // SFML scales and turns a drawable around its origin, placed at its position. With the
        // origin at the middle (5, 10), the position is 100 + 5 and 50 + 10 for every scale.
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
    // Without this the centre would be the middle of the image, as in the test above, and not the
    // point given next.
    sprite.SetCentreAutomatic(false);
    sprite.centre.x = 2;
    sprite.centre.y = 4;
    object->SetScaleX(3);
    object->SetScaleY(1);
    object->SetDirec(-90);

    const sf::Sprite& drawable = object->GetCurrentSprite();
    // x: 2 x 3 + 0 - 0 + 10 x (1 - 3) x 0.5; y: 4 x 1 + 0.
    EXPECT_EQ(drawable.getPosition(), sf::Vector2f(-4, 4));
    EXPECT_EQ(drawable.getOrigin(), sf::Vector2f(2, 4));
    // SFML keeps rotations from 0 up to 360, so -90 reads back as 270.
    EXPECT_EQ(drawable.getRotation(), 270);
}

// The drawable follows every change made through the setters, and is made or placed again only
// when something changed.
TEST(ObjectPlacement, TheDrawableFollowsEveryChangeAndOnlyThen)
{
    auto object = SizedObject("Box", 10, 10);
    object->GetCurrentSprite();
    // Taken after a first placement, so it is a baseline for the later stamps, which must stay
    // equal or grow.
    const std::uint64_t first = object->PlacementStamp();
    EXPECT_NE(first, 0u);
    object->GetCurrentSprite();
    object->SetX(0); // no change
    // Does the same check as GetCurrentSprite without returning the drawable; setting the x it
    // already had must not count as a change.
    object->RefreshPlacement();
    EXPECT_EQ(object->PlacementStamp(), first);

    object->SetX(30);
    EXPECT_EQ(object->GetCurrentSprite().getPosition().x, 30);
    const std::uint64_t moved = object->PlacementStamp();
    EXPECT_GT(moved, first);

    object->SetScaleX(2);
    object->RefreshPlacement();
    EXPECT_GT(object->PlacementStamp(), moved);
    EXPECT_EQ(object->GetCurrentSprite().getScale().x, 2);
    // 30 + 10 x (1 - 2) x 0.5 = 25: the new scale also shifts the position.
    EXPECT_EQ(object->GetCurrentSprite().getPosition().x, 25);
}

TEST(ObjectPlacement, MovingByForcesMovesTheDrawable)
{
    auto object = SizedObject("Box", 10, 10);
    object->forces.push_back(ForceXY(100, -50, 1));
    // Places the drawable before the move, so the later read passes only if MoveByForces marks
    // that placement as out of date.
    object->GetCurrentSprite();
    object->MoveByForces(0.5f);
    EXPECT_EQ(object->GetX(), 50);
    EXPECT_EQ(object->GetY(), -25);
    EXPECT_EQ(object->GetCurrentSprite().getPosition(), sf::Vector2f(50, -25));
    ASSERT_EQ(object->forces.size(), 1u); // damping is UpdateForce's
}

TEST(ObjectPlacement, InstancesArePlacedIndependently)
{
    // Both instances share this model, so a position written into a shared sprite would leak from
    // one to the other.
    auto model = SizedModel("Box", 10, 10);
    RuntimeObject first(model);
    RuntimeObject second(model);
    first.SetX(10);
    second.SetX(20);
    EXPECT_EQ(first.GetCurrentSprite().getPosition().x, 10);
    EXPECT_EQ(second.GetCurrentSprite().getPosition().x, 20);
    // Read again after the second instance was placed, which must not have disturbed the first.
    EXPECT_EQ(first.GetCurrentSprite().getPosition().x, 10);
}
