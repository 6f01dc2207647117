/*
 * Exercises Object and the Animation, Direction and Sprite tree beneath it: selecting an
 * animation, direction and image, the messages on bad indices, the fallback records, and how
 * copies share the tree. Most tests start from Instance, whose animation 0 has eight indexed
 * directions and whose animation 1 rotates and takes its direction as an angle. Failures surface
 * in two ways, as entries in the object's error report or as lines on standard output, and the
 * tests check each where it applies. Fallbacks are recognised by address, so they must be the
 * shared static records and not copies.
 */
#include "model/Object.h"
#include "diagnostics/ErrorReport.h"
#include "diagnostics/Latin1.h"

#include <gtest/gtest.h>

#include <cstring>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{

// The sprites are default-built and carry no image, which is enough for index checks. A count of 0
// gives an empty direction.
Direction DirectionWithSprites(int count)
{
    Direction direction;
    for (int i = 0; i < count; ++i)
        direction.AddSprite(Sprite());
    return direction;
}

// The number of directions is the parameter, not always eight. It has to be set before the loop,
// because SetDirection ignores an index beyond the usable directions.
Animation EightDirections(unsigned directions, int spritesPerDirection)
{
    Animation animation;
    animation.SetDirectionsNumber(directions);
    for (unsigned d = 0; d < directions; ++d)
        animation.SetDirection(DirectionWithSprites(spritesPerDirection), d);
    return animation;
}

// A rotating animation stores its sprites in direction 0 alone, whatever angle the object has.
Animation Rotating(int sprites)
{
    Animation animation;
    animation.typeNormal = false;
    animation.SetDirectionsNumber(1);
    animation.SetDirection(DirectionWithSprites(sprites), 0);
    return animation;
}

// An instance with an 8-direction animation (8 directions of 3 sprites) and a rotating one
// (2 sprites), reporting to its own error report.
struct Instance
{
    // The order of the two calls fixes the indices the tests rely on: 0 for the eight directions,
    // 1 for the rotating animation.
    Instance() : object("Ball")
    {
        object.AddAnimation(EightDirections(8, 3));
        object.AddAnimation(Rotating(2));
        object.errorReport = &errors;
    }
    // Declared before the object that points to it, so it is destroyed after it. A copied Instance
    // would still report to the original's errors.
    ErrorReport errors;
    Object object;
};

} // namespace

TEST(Object, SetAnimSelectsAnExistingAnimationAndRestartsIt)
{
    Instance instance;
    Object& ball = instance.object;
    // Both values start away from zero so that a reset can be seen.
    ball.sprite = 2;
    ball.timeElapsedOnCurrentSprite = 0.5f;

    EXPECT_TRUE(ball.SetAnim(0)); // the current one: nothing is reset
    EXPECT_EQ(ball.sprite, 2);
    EXPECT_EQ(ball.timeElapsedOnCurrentSprite, 0.5f);

    ball.direction = 5; // the rotating animation is checked on its direction 0
    EXPECT_TRUE(ball.SetAnim(1));
    EXPECT_EQ(ball.animation, 1u);
    EXPECT_EQ(ball.sprite, 0);
    EXPECT_EQ(ball.timeElapsedOnCurrentSprite, 0);
    // Changing the animation restarts the image and its clock but leaves the direction alone.
    EXPECT_EQ(ball.direction, 5);

    // Animations 0 and 1 exist, so these are the nearest bad indices on either side; neither
    // disturbs the selection.
    EXPECT_FALSE(ball.SetAnim(-1));
    EXPECT_FALSE(ball.SetAnim(2));
    EXPECT_EQ(ball.animation, 1u);
}

TEST(Object, SetDirecOnEightDirectionAnimation)
{
    Instance instance;
    Object& ball = instance.object;
    ball.sprite = 2;

    EXPECT_FALSE(ball.SetDirec(-1));
    EXPECT_TRUE(ball.SetDirec(3));
    EXPECT_EQ(ball.direction, 3);
    // An accepted direction starts again at its first image.
    EXPECT_EQ(ball.sprite, 0);

    ball.sprite = 1;
    EXPECT_TRUE(ball.SetDirec(9)); // refused but reported, not failed
    EXPECT_EQ(ball.direction, 3);
    EXPECT_EQ(ball.sprite, 1);
    // One message after two bad directions: -1 was refused silently with false, and only 9 was
    // reported.
    ASSERT_EQ(instance.errors.errorMessages.size(), 1u);
    EXPECT_EQ(
        instance.errors.errorMessages[0],
        "La direction n°9 pour l'objet nommé Ball est invalide ( Supérieur au nombre de directions autorisées )"_latin1);
}

// No range applies to an angle, so -90 is stored as given. Unlike a change of direction index, it
// does not restart the image.
TEST(Object, SetDirecOnRotatingAnimationIsAnAngle)
{
    Instance instance;
    Object& ball = instance.object;
    ASSERT_TRUE(ball.SetAnim(1));
    ball.sprite = 1;

    EXPECT_TRUE(ball.SetDirec(45));
    EXPECT_EQ(ball.direction, 45);
    EXPECT_EQ(ball.sprite, 1);
    EXPECT_TRUE(ball.SetDirec(-90));
    EXPECT_EQ(ball.direction, -90);
    EXPECT_TRUE(instance.errors.errorMessages.empty());
}

TEST(Object, SetSpriteStaysWithinTheDirection)
{
    Instance instance;
    Object& ball = instance.object;
    ball.timeElapsedOnCurrentSprite = 0.3f;

    EXPECT_TRUE(ball.SetSprite(2));
    EXPECT_EQ(ball.sprite, 2);
    EXPECT_EQ(ball.timeElapsedOnCurrentSprite, 0);
    // The direction has three images, 0 to 2, and a refused index leaves the current one in place.
    EXPECT_FALSE(ball.SetSprite(3));
    EXPECT_FALSE(ball.SetSprite(-1));
    EXPECT_EQ(ball.sprite, 2);

    ASSERT_TRUE(ball.SetAnim(1));
    ball.direction = 270; // any angle uses the rotating animation's only direction
    EXPECT_TRUE(ball.SetSprite(1));
    EXPECT_FALSE(ball.SetSprite(2));
}

// Walks a table of animation, direction and image numbers through IsValid. -1 in all three places
// is valid, while -5, -3 and -2 are refused as below zero. For the rotating animation, 400 and
// -400 pass as angles and only the image number is checked.
TEST(Object, IsValidReportsEachFailureWithItsMessage)
{
    struct Case
    {
        int a, d, s;
        bool valid;
        const char* message;
    };
    const Case cases[] = {
        {-5, -1, -1, false, "L'animation n°-5 pour l'objet nommé Ball est invalide ( Inférieur à 0 )"},
        {2, -1, -1, false,
         "L'animation n°2 pour l'objet nommé Ball est invalide ( ce numéro n'existe pas pour cet objet )"},
        {0, 8, -1, false,
         "La direction n°8 pour l'objet nommé Ball est invalide ( Supérieur au nombre de directions autorisées )"},
        {0, -3, -1, false, "La direction n°-3 pour l'objet nommé Ball est invalide ( Inférieure à 0 )"},
        {0, 7, 3, false,
         "L'image n°3 pour l'objet nommé Ball est invalide ( Supérieur au nombres d'image que contient la direction )"},
        {0, 7, -2, false, "L'image n°-2 pour l'objet nommé Ball est invalide ( Inférieure à 0 )"},
        {1, 400, 2, false,
         "L'image n°2 pour l'objet nommé Ball est invalide ( Supérieur au nombres d'image que contient la direction )"},
        {-1, -1, -1, true, ""},
        {0, 7, 2, true, ""},
        {1, -400, 1, true, ""},
    };
    for (const Case& c : cases)
    {
        // A new instance per case keeps the report down to that case's messages, which the size
        // check below depends on.
        Instance instance;
        EXPECT_EQ(instance.object.IsValid(c.a, c.d, c.s), c.valid) << c.a << " " << c.d << " " << c.s;
        if (c.valid)
        {
            EXPECT_TRUE(instance.errors.errorMessages.empty());
            continue;
        }
        ASSERT_EQ(instance.errors.errorMessages.size(), 1u);
        // The table holds UTF-8 text while reports are in Latin-1, where é and ° take one byte
        // each. The _latin1 suffix works only on literals, so the conversion happens here.
        EXPECT_EQ(instance.errors.errorMessages[0], Utf8ToLatin1(c.message, std::strlen(c.message)));
        // A report entry is spread over parallel lists, so one index reads all its parts: no
        // image, the object's name, event -1 and level 1.
        EXPECT_EQ(instance.errors.errorImages[0], "");
        EXPECT_EQ(instance.errors.errorObjects[0], "Ball");
        EXPECT_EQ(instance.errors.errorEvents[0], -1);
        EXPECT_EQ(instance.errors.errorLevels[0], 1);
    }
}

// The added animation gets index 2. Its direction 1 exists but has no sprites, so the check fails
// even though the image number is -1.
TEST(Object, EmptyDirectionHasNoImages)
{
    Instance instance;
    Animation empty;
    empty.SetDirectionsNumber(2);
    instance.object.AddAnimation(empty);
    EXPECT_FALSE(instance.object.IsValid(2, 1, -1));
    EXPECT_EQ(instance.errors.errorMessages.at(0),
              "La direction n°1 pour l'objet nommé Ball ne contient pas d'images"_latin1);
}

// With no error report attached, the same failures still return false but leave no message
// anywhere.
TEST(Object, ModelsReportNothing)
{
    Object model("Model");
    model.AddAnimation(EightDirections(1, 1));
    // Captures cannot be nested; each one has to be ended by GetCapturedStdout before the next
    // begins.
    CaptureStdout();
    EXPECT_FALSE(model.IsValid(0, 4, 0));
    EXPECT_FALSE(model.SetAnim(3));
    EXPECT_EQ(GetCapturedStdout(), "");
}

// Reading what does not exist gives a fallback record that nothing can change; asking to change
// it gives nothing to change.
TEST(Object, FailedLookUpsAnswerWithFallbacksOrNothingAndSayWhy)
{
    Object ball("Ball");
    ball.AddAnimation(Rotating(2));

    CaptureStdout();
    EXPECT_EQ(&ball.GetAnimation(4), &Object::badAnimation);
    EXPECT_EQ(ball.GetAnimationToModify(4), nullptr);
    // Not a failure: a rotating animation answers any direction with its direction 0, so no line
    // is printed for it.
    EXPECT_EQ(&ball.GetAnimation(0).GetDirection(5), &ball.GetAnimation(0).GetDirection(0));
    EXPECT_EQ(&ball.GetAnimation(0).GetDirection(0).GetSprite(2), &Direction::badSprite);
    EXPECT_EQ(ball.GetAnimationToModify(0)->GetDirectionToModify(0)->ModSprite(2), nullptr);
    // Four lines in call order, two for animation 4 and two for sprite 2. Reading a sprite and
    // asking to modify it print the same text.
    EXPECT_EQ(GetCapturedStdout(), "Impossible d'accéder à l'animation 4\n"
                                   "Impossible d'accéder à l'animation 4\n"
                                   "Impossible d'accéder pour modifier le sprite 2\n"
                                   "Impossible d'accéder pour modifier le sprite 2\n"_latin1);

    // Directions run from 0 to 7, so 8 and -1 fall just outside and 7 is the last that can be
    // modified.
    Animation eight = EightDirections(8, 1);
    EXPECT_EQ(&eight.GetDirection(8), &Animation::badDirection);
    EXPECT_EQ(&eight.GetDirection(-1), &Animation::badDirection);
    EXPECT_EQ(eight.GetDirectionToModify(8), nullptr);
    EXPECT_NE(eight.GetDirectionToModify(7), nullptr);
}

TEST(Object, CurrentSpriteFollowsTheSelection)
{
    Instance instance;
    Object& ball = instance.object;
    ASSERT_TRUE(ball.SetDirec(4));
    ASSERT_TRUE(ball.SetSprite(2));
    EXPECT_EQ(&ball.GetCurrentSpriteDatas(), &ball.GetAnimation(0).GetDirection(4).sprites[2]);
    // Looking up the current sprite clears the flag, so the result can be reused until the
    // selection changes.
    EXPECT_FALSE(ball.needUpdate);
    // The drawable is the object's own, showing that sprite's image.
    const sf::Sprite& shown = ball.GetAnimation(0).GetDirection(4).sprites[2].renderSprite;
    EXPECT_NE(&ball.GetCurrentSprite(), &shown);
    EXPECT_EQ(ball.GetCurrentSprite().getTextureRect(), shown.getTextureRect());
    EXPECT_EQ(ball.GetCurrentSprite().getTexture(), shown.getTexture());

    // Writing the field directly bypasses the check in SetAnim and does not mark the cached sprite
    // as stale, so needUpdate is set by hand to force a new lookup.
    ball.animation = 7;
    ball.needUpdate = true;
    CaptureStdout();
    EXPECT_EQ(&ball.GetCurrentSpriteDatas(), &Object::badSpriteDatas);
    EXPECT_EQ(GetCapturedStdout(), "Impossible d'accéder à l'animation 7\n"_latin1);
}

// Copying an object does not copy its animations: equal addresses show that both copies read the
// model's tree. Position belongs to each object, so the drawables stand at 0 and 50 while showing
// the same sprite data.
TEST(Object, CopiesShareTheTreeAndEachPlacesItsOwnDrawable)
{
    Instance instance;
    Object& model = instance.object;
    Object left(model);
    Object right(model);
    right.X = 50;

    EXPECT_EQ(&left.GetAnimation(1), &model.GetAnimation(1));
    EXPECT_EQ(&left.GetCurrentSpriteDatas(), &right.GetCurrentSpriteDatas());
    EXPECT_EQ(left.GetCurrentSprite().getPosition().x, 0);
    EXPECT_EQ(right.GetCurrentSprite().getPosition().x, 50);

    // A change through GetAnimationToModify stays with the object that made it.
    right.GetAnimationToModify(1)->typeNormal = true;
    // The request to modify gave right its own animation before the write, so the model and left
    // keep the old value.
    EXPECT_NE(&right.GetAnimation(1), &model.GetAnimation(1));
    EXPECT_FALSE(model.GetAnimation(1).typeNormal);
    EXPECT_FALSE(left.GetAnimation(1).typeNormal);
    // Growing the model's list is a change of its own tree too: it now has three animations while
    // the earlier copy stays at two.
    model.AddAnimation(Rotating(1));
    EXPECT_EQ(left.GetAnimationsNumber(), 2u);
    EXPECT_EQ(model.GetAnimationsNumber(), 3u);
}

// The copy is taken while the model's cache is filled and needUpdate is false. The copy's lookup
// must still agree with its own tree, and its edit must not reach the model.
TEST(Object, CopiesOwnTheirAnimationTree)
{
    Instance instance;
    Object& model = instance.object;
    model.GetCurrentSpriteDatas(); // fills the model's cache
    model.needUpdate = false;

    Object copy(model);
    EXPECT_EQ(&copy.GetCurrentSpriteDatas(), &copy.GetAnimation(0).GetDirection(0).sprites[0]);
    copy.GetAnimationToModify(0)->GetDirectionToModify(0)->ModSprite(0)->image = "changed";
    EXPECT_EQ(model.GetAnimation(0).GetDirection(0).sprites[0].image, "");
    // The report pointer is copied as it is, so a copy reports to the same place as its model.
    EXPECT_EQ(copy.errorReport, model.errorReport);
}

// Opacity is held within 0 to 255, so 300 becomes 255 and -5 becomes 0. Colour components have no
// such limit: 300 is stored unchanged. Both setters mark the object for update.
TEST(Object, OpacityIsClampedAndColourStored)
{
    Object ball("Ball");
    ball.needUpdate = false;
    ball.SetOpacite(300);
    EXPECT_EQ(ball.GetOpacite(), 255);
    EXPECT_TRUE(ball.needUpdate);
    ball.SetOpacite(-5);
    EXPECT_EQ(ball.GetOpacite(), 0);
    ball.SetOpacite(128);
    EXPECT_EQ(ball.GetOpacite(), 128);

    ball.needUpdate = false;
    ball.SetColor(300, 2, 3);
    EXPECT_EQ(ball.colorR, 300u);
    EXPECT_EQ(ball.colorB, 3u);
    EXPECT_TRUE(ball.needUpdate);
}

// An empty name is the deletion mark. Setting it destroys nothing, since the shared pointer still
// owns the object.
TEST(Object, EmptiedNameMarksForDeletion)
{
    auto ball = std::make_shared<Object>("Ball");
    EXPECT_FALSE(MustBeDeleted(ball));
    ball->SetName("");
    EXPECT_TRUE(MustBeDeleted(ball));
}

// Lowering the number hides directions without discarding them. After going from 8 to 2, direction
// 7 answers with the fallback; back at 8 it returns with its loop flag, its 0.25 delay and both
// sprites.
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
    EXPECT_EQ(&animation.GetDirection(7), &Animation::badDirection);
    animation.SetDirectionsNumber(8);
    EXPECT_TRUE(animation.GetDirection(7).loop);
    EXPECT_EQ(animation.GetDirection(7).timeBetweenFrames, 0.25f);
    EXPECT_EQ(animation.GetDirection(7).sprites.size(), 2u);
}

// Halves are cut to whole pixels: a 33 by 21 rectangle has its centre at 16, 10. The rectangle is
// set directly, so no texture is needed.
TEST(Sprite, AutomaticCentreIsTheMiddleOfTheSubRectangle)
{
    sf::Sprite drawable;
    drawable.setTextureRect(sf::IntRect(0, 0, 33, 21));

    Sprite sprite;
    sprite.SetSprite(drawable);
    EXPECT_EQ(sprite.centre.x, 16);
    EXPECT_EQ(sprite.centre.y, 10);
    EXPECT_EQ(sprite.centre.name, "centre");
    EXPECT_EQ(sprite.origine.name, "origine");

    Sprite fixed;
    fixed.SetCentreAutomatic(false);
    fixed.centre.x = 3;
    fixed.SetSprite(drawable);
    EXPECT_EQ(fixed.centre.x, 3);
    // Switching the automatic centre back on recomputes it at once, replacing the 3 set by hand
    // without another SetSprite.
    fixed.SetCentreAutomatic(true);
    EXPECT_EQ(fixed.centre.x, 16);
}

// Names are matched with case, and the first of two equal names wins: the 4 comes from the point
// added first. The origin has its own field outside the list, so asking for it by name gives the
// fallback.
TEST(Sprite, GetPointSearchesCustomPointsOnly)
{
    Sprite sprite;
    Point hand("main");
    hand.x = 4;
    sprite.points.push_back(hand);
    sprite.points.push_back(Point("main"));

    EXPECT_EQ(sprite.GetPoint("main").x, 4);
    EXPECT_EQ(&sprite.GetPoint("origine"), &Sprite::badPoint);
    EXPECT_EQ(&sprite.GetPoint("Main"), &Sprite::badPoint);
}
