/*
 * Builds objects whose animations hold directions and sprites, and checks how that tree answers
 * look-ups, copies and resizing. Read look-ups that fail return a reference to a shared static
 * fallback, while look-ups for modification return null, so callers must test the pointer before
 * use. Copies of an object share animations until one of them asks for modification. Many checks
 * compare addresses, since equal contents would not tell a shared node from a duplicate.
 */
#include "model/Object.h"

#include "diagnostics/Latin1.h"
#include "model/AnimationTrees.h"

#include <gtest/gtest.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(Object, FailedLookUpsAnswerWithFallbacksOrNothingAndSayWhy)
{
    Object ball("Ball");
    ball.AddAnimation(Rotating(2));

    CaptureStdout();
    EXPECT_EQ(&ball.GetAnimation(4), &Object::badAnimation);
    EXPECT_EQ(ball.GetAnimationToModify(4), nullptr);
    // Index 5 of this animation answers with direction 0 and writes nothing: the four captured
    // lines come from the other four look-ups.
    EXPECT_EQ(&ball.GetAnimation(0).GetDirection(5), &ball.GetAnimation(0).GetDirection(0));
    EXPECT_EQ(&ball.GetAnimation(0).GetDirection(0).GetSprite(2), &Direction::badSprite);
    EXPECT_EQ(ball.GetAnimationToModify(0)->GetDirectionToModify(0)->ModSprite(2), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "Impossible d'accéder à l'animation 4\n"
                                   "Impossible d'accéder à l'animation 4\n"
                                   "Impossible d'accéder pour modifier le sprite 2\n"
                                   "Impossible d'accéder pour modifier le sprite 2\n"_latin1);

    Animation eight = EightDirections(8, 1);
    // With eight directions there is no falling back to direction 0: indices 8 and -1 both lie
    // outside 0 to 7.
    EXPECT_EQ(&eight.GetDirection(8), &Animation::badDirection);
    EXPECT_EQ(&eight.GetDirection(-1), &Animation::badDirection);
    EXPECT_EQ(eight.GetDirectionToModify(8), nullptr);
    EXPECT_NE(eight.GetDirectionToModify(7), nullptr);
}

TEST(Object, CopiesShareTheTreeUntilOneChangesIt)
{
    Object model("Ball");
    model.AddAnimation(EightDirections(8, 3));
    model.AddAnimation(Rotating(2));
    model.variables.variables.emplace_back("lives");
    Object left(model);
    Object right(model);

    EXPECT_EQ(&left.GetAnimation(1), &model.GetAnimation(1));
    // A change through GetAnimationToModify stays with the object that made it.
    right.GetAnimationToModify(1)->typeNormal = true;
    EXPECT_NE(&right.GetAnimation(1), &model.GetAnimation(1));
    EXPECT_FALSE(model.GetAnimation(1).typeNormal);
    EXPECT_FALSE(left.GetAnimation(1).typeNormal);
    model.AddAnimation(Rotating(1));
    // Adding to the model must not lengthen the list seen by a copy made earlier.
    EXPECT_EQ(left.GetAnimationsNumber(), 2u);
    EXPECT_EQ(model.GetAnimationsNumber(), 3u);
    right.GetAnimationToModify(0)->GetDirectionToModify(0)->ModSprite(0)->image = "changed";
    EXPECT_EQ(model.GetAnimation(0).GetDirection(0).sprites[0].image, "");
    EXPECT_EQ(right.variables.variables.at(0).GetName(), "lives");
}

TEST(Animation, DirectionsNumberOnlyGrowsTheList)
{
    Animation animation;
    animation.SetDirectionsNumber(8);
    EXPECT_EQ(animation.GetDirectionsNumber(), 8u);
    EXPECT_NE(&animation.GetDirection(7), &Animation::badDirection);

    Direction looping = DirectionWithSprites(2);
    looping.SetLoop(true);
    looping.SetTimeBetweenFrames(0.25f);
    animation.SetDirection(looping, 7);
    animation.SetDirection(looping, 8); // beyond the usable directions: ignored
    animation.SetDirectionsNumber(2);
    // Shrinking to 2 hides direction 7 but keeps it, so going back to 8 brings back its loop flag,
    // timing and two sprites.
    EXPECT_EQ(&animation.GetDirection(7), &Animation::badDirection);
    animation.SetDirectionsNumber(8);
    EXPECT_TRUE(animation.GetDirection(7).loop);
    EXPECT_EQ(animation.GetDirection(7).timeBetweenFrames, 0.25f);
    EXPECT_EQ(animation.GetDirection(7).sprites.size(), 2u);
}

TEST(Sprite, AutomaticCentreIsTheMiddleOfTheSubRectangle)
{
    sf::Sprite drawable;
    drawable.setTextureRect(sf::IntRect(0, 0, 33, 21));

    Sprite sprite;
    sprite.SetSprite(drawable);
    // Half of 33 by 21 is 16.5 by 10.5, kept here without the fraction.
    EXPECT_EQ(sprite.centre.x, 16);
    EXPECT_EQ(sprite.centre.y, 10);
    EXPECT_EQ(sprite.centre.name, "centre");
    EXPECT_EQ(sprite.origine.name, "origine");

    Sprite fixed;
    fixed.SetCentreAutomatic(false);
    fixed.centre.x = 3;
    fixed.SetSprite(drawable);
    EXPECT_EQ(fixed.centre.x, 3);
    fixed.SetCentreAutomatic(true);
    // Switching back to automatic recomputes the centre from the sprite already set, dropping the
    // manual 3.
    EXPECT_EQ(fixed.centre.x, 16);
}

TEST(Sprite, GetPointSearchesCustomPointsOnly)
{
    Sprite sprite;
    Point hand("main");
    hand.x = 4;
    sprite.points.push_back(hand);
    sprite.points.push_back(Point("main"));

    // Of two points with the same name, the first added answers.
    EXPECT_EQ(sprite.GetPoint("main").x, 4);
    EXPECT_EQ(&sprite.GetPoint("origine"), &Sprite::badPoint);
    EXPECT_EQ(&sprite.GetPoint("Main"), &Sprite::badPoint);
}
