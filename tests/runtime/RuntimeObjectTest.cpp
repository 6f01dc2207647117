/*
 * Checks how an instance chooses its animation, direction and sprite, what it reports when a
 * choice is refused, and what it shares with its model and its copies. Tests start from animation
 * 0, direction 0, sprite 0, change the selection with SetAnim, SetDirec and SetSprite, then read
 * it back through the getters and the error report. Order matters in these steps, since changing
 * the animation or one of the eight directions goes back to sprite 0. The time spent on a sprite
 * is not read directly but inferred by KeptHalfASecond, which moves the object's time on.
 */
#include "runtime/RuntimeObject.h"

#include "diagnostics/ErrorReport.h"
#include "diagnostics/Latin1.h"
#include "model/AnimationTrees.h"

#include <gtest/gtest.h>

#include <cstring>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// A model with an 8-direction animation (8 directions of 3 sprites, a second apart) and a
// rotating one (2 sprites).
std::shared_ptr<Object> BallModel()
{
    // Valid numbers are animations 0 and 1, directions 0 to 7 and sprites 0 to 2 on animation 0,
    // and sprites 0 and 1 on animation 1. The tests use the numbers just outside these ranges, so
    // changing the counts here changes what they expect.
    auto model = std::make_shared<Object>("Ball");
    model->AddAnimation(EightDirections(8, 3));
    model->AddAnimation(Rotating(2));
    return model;
}

// An instance of that model, reporting to its own error report.
struct Instance
{
    // Declared before the object, which is given its address: members are built in this order and
    // destroyed in reverse, so the report outlives the object using it.
    ErrorReport errors;
    RuntimeObject object{BallModel(), &errors};
};

// Whether the time spent on the current sprite was kept: 0.6 s more reach the second a sprite
// lasts only when 0.5 s were already spent on it.
bool KeptHalfASecond(RuntimeObject& object)
{
    // Asking changes the answer: the call itself spends 0.6 s and may move to another sprite, so
    // read the sprite index before it when that index matters.
    const int before = object.GetSpriteIndex();
    object.UpdateTime(0.6f);
    return object.GetSpriteIndex() != before;
}

} // namespace

TEST(RuntimeObject, StartsAsItsModelSays)
{
    auto model = BallModel();
    // Added before the instance is built, so that the instance starts with it.
    model->variables.variables.emplace_back("lives");
    RuntimeObject ball(model);
    EXPECT_EQ(ball.GetName(), "Ball");
    // The same address, not an equal object: the instance refers to the model it was given.
    EXPECT_EQ(&ball.Model(), model.get());
    EXPECT_EQ(ball.GetAnimationsNumber(), 2u);
    ASSERT_EQ(ball.variables.variables.size(), 1u);
    ball.variables.variables.clear(); // the instance's own copy
    EXPECT_EQ(model->variables.variables.size(), 1u);
    EXPECT_EQ(ball.GetX(), 0);
    EXPECT_EQ(ball.GetAnim(), 0u);
    EXPECT_EQ(ball.GetOpacite(), 255);
}

TEST(RuntimeObject, SetAnimSelectsAnExistingAnimationAndRestartsIt)
{
    Instance instance;
    RuntimeObject& ball = instance.object;
    // Sprite 1 and half a second spent, so that an unwanted restart would show both in the index
    // and in the time.
    ASSERT_TRUE(ball.SetSprite(1));
    ball.UpdateTime(0.5f);

    EXPECT_TRUE(ball.SetAnim(0)); // the current one: nothing is reset
    EXPECT_EQ(ball.GetSpriteIndex(), 1);
    EXPECT_TRUE(KeptHalfASecond(ball));

    ASSERT_TRUE(ball.SetDirec(5)); // the rotating animation is checked on its direction 0
    // Gives SetAnim(1) some time to clear: if it were kept, 0.5 + 0.6 = 1.1 s would pass the
    // second and the check below would see the sprite move.
    ball.UpdateTime(0.5f);
    EXPECT_TRUE(ball.SetAnim(1));
    EXPECT_EQ(ball.GetAnim(), 1u);
    EXPECT_EQ(ball.GetSpriteIndex(), 0);
    EXPECT_FALSE(KeptHalfASecond(ball));
    // The number outlives the change of animation: 5 was one of eight directions and is now an
    // angle.
    EXPECT_EQ(ball.GetDirec(), 5);

    // -1 and 2 lie just outside the two animations, and a refusal leaves the current one selected.
    EXPECT_FALSE(ball.SetAnim(-1));
    EXPECT_FALSE(ball.SetAnim(2));
    EXPECT_EQ(ball.GetAnim(), 1u);
}

TEST(RuntimeObject, SetDirecOnEightDirectionAnimation)
{
    Instance instance;
    RuntimeObject& ball = instance.object;
    // Away from sprite 0, so that the return to it on a change of direction can be seen.
    ASSERT_TRUE(ball.SetSprite(2));

    EXPECT_FALSE(ball.SetDirec(-1));
    EXPECT_TRUE(ball.SetDirec(3));
    EXPECT_EQ(ball.GetDirec(), 3);
    EXPECT_EQ(ball.GetSpriteIndex(), 0);

    ASSERT_TRUE(ball.SetSprite(1));
    // The result is true although the direction stays 3, so a caller cannot learn from it alone
    // that the direction changed.
    EXPECT_TRUE(ball.SetDirec(9)); // refused but reported, not failed
    EXPECT_EQ(ball.GetDirec(), 3);
    EXPECT_EQ(ball.GetSpriteIndex(), 1);
    // The one message is about 9: the earlier -1 returned false without adding any.
    ASSERT_EQ(instance.errors.errorMessages.size(), 1u);
    EXPECT_EQ(
        instance.errors.errorMessages[0],
        "La direction n°9 pour l'objet nommé Ball est invalide ( Supérieur au nombre de directions autorisées )"_latin1);
}

TEST(RuntimeObject, SetDirecOnRotatingAnimationIsAnAngle)
{
    Instance instance;
    RuntimeObject& ball = instance.object;
    ASSERT_TRUE(ball.SetAnim(1));
    ASSERT_TRUE(ball.SetSprite(1));

    // Turning keeps sprite 1, whereas a new direction on animation 0 goes back to sprite 0.
    EXPECT_TRUE(ball.SetDirec(45));
    EXPECT_EQ(ball.GetDirec(), 45);
    EXPECT_EQ(ball.GetSpriteIndex(), 1);
    // Stored as given, not brought round to 270.
    EXPECT_TRUE(ball.SetDirec(-90));
    EXPECT_EQ(ball.GetDirec(), -90);
    EXPECT_TRUE(instance.errors.errorMessages.empty());
}

TEST(RuntimeObject, SetSpriteStaysWithinTheDirection)
{
    Instance instance;
    RuntimeObject& ball = instance.object;
    ball.UpdateTime(0.5f);

    EXPECT_TRUE(ball.SetSprite(1));
    // The 0.5 s spent on sprite 0 were dropped by SetSprite, so 0.6 s more stay short of a second
    // and sprite 1 remains.
    EXPECT_FALSE(KeptHalfASecond(ball));
    EXPECT_TRUE(ball.SetSprite(2));
    EXPECT_EQ(ball.GetSpriteIndex(), 2);
    EXPECT_FALSE(ball.SetSprite(3));
    EXPECT_FALSE(ball.SetSprite(-1));
    EXPECT_EQ(ball.GetSpriteIndex(), 2);

    ASSERT_TRUE(ball.SetAnim(1));
    ASSERT_TRUE(ball.SetDirec(270)); // any angle uses the rotating animation's only direction
    EXPECT_TRUE(ball.SetSprite(1));
    // Sprite 2 was accepted on animation 0, but the rotating animation holds only sprites 0 and 1.
    EXPECT_FALSE(ball.SetSprite(2));
}

TEST(RuntimeObject, IsValidReportsEachFailureWithItsMessage)
{
    struct Case
    {
        int a, d, s;
        bool valid;
        const char* message;
    };
    // -1 passes in all three positions, while -5, -3 and -2 are reported as below 0. On the
    // rotating animation 400 and -400 are angles and pass, so the row with 400 fails on its image
    // alone.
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
        // A new instance for each row keeps its report free of the messages of earlier rows.
        Instance instance;
        EXPECT_EQ(instance.object.IsValid(c.a, c.d, c.s), c.valid) << c.a << " " << c.d << " " << c.s;
        if (c.valid)
        {
            EXPECT_TRUE(instance.errors.errorMessages.empty());
            continue;
        }
        // Stops the test when no message came, since entry 0 is read next.
        ASSERT_EQ(instance.errors.errorMessages.size(), 1u);
        // The table is written in UTF-8 and the report holds Latin-1, where "é" and "°" take one
        // byte instead of two.
        EXPECT_EQ(instance.errors.errorMessages[0], Utf8ToLatin1(c.message, std::strlen(c.message)));
        // The report keeps one list for each field, and entry 0 of each describes the same error.
        EXPECT_EQ(instance.errors.errorImages[0], "");
        EXPECT_EQ(instance.errors.errorObjects[0], "Ball");
        EXPECT_EQ(instance.errors.errorEvents[0], -1);
        EXPECT_EQ(instance.errors.errorLevels[0], 1);
    }
}

TEST(RuntimeObject, EmptyDirectionHasNoImages)
{
    auto model = BallModel();
    Animation empty;
    // Two directions with no sprite in either: direction 1 exists, so it is refused for being
    // empty, even though -1 asks for no particular image.
    empty.SetDirectionsNumber(2);
    model->AddAnimation(empty);
    ErrorReport errors;
    RuntimeObject ball(model, &errors);
    EXPECT_FALSE(ball.IsValid(2, 1, -1));
    EXPECT_EQ(errors.errorMessages.at(0), "La direction n°1 pour l'objet nommé Ball ne contient pas d'images"_latin1);
}

TEST(RuntimeObject, WithoutAReportFailuresAreSilent)
{
    RuntimeObject ball(BallModel());
    // Standard output is watched too, because with no report a message could still be printed
    // there.
    CaptureStdout();
    EXPECT_FALSE(ball.IsValid(0, 9, 0));
    EXPECT_FALSE(ball.SetAnim(3));
    EXPECT_EQ(GetCapturedStdout(), "");
}

TEST(RuntimeObject, CurrentSpriteFollowsTheSelection)
{
    Instance instance;
    RuntimeObject& ball = instance.object;
    // Direction first: set after the sprite, it would go back to sprite 0.
    ASSERT_TRUE(ball.SetDirec(4));
    ASSERT_TRUE(ball.SetSprite(2));
    EXPECT_EQ(&ball.GetCurrentSpriteDatas(), &ball.GetAnimation(0).GetDirection(4).sprites[2]);
    // The drawable is the object's own, showing that sprite's image.
    const sf::Sprite& shown = ball.GetAnimation(0).GetDirection(4).sprites[2].renderSprite;
    EXPECT_NE(&ball.GetCurrentSprite(), &shown);
    EXPECT_EQ(ball.GetCurrentSprite().getTextureRect(), shown.getTextureRect());
    // Texture pointers are compared, so the object's drawable uses the model's image rather than a
    // second one.
    EXPECT_EQ(ball.GetCurrentSprite().getTexture(), shown.getTexture());
}

TEST(RuntimeObject, CurrentSpriteOfAMissingAnimationIsTheFallbackOne)
{
    // This model has no animation, so even the starting selection, animation 0, is missing.
    RuntimeObject empty(std::make_shared<Object>("Empty"));
    CaptureStdout();
    // A reference must be returned even then, and it is to the one static fallback.
    EXPECT_EQ(&empty.GetCurrentSpriteDatas(), &RuntimeObject::badSpriteDatas);
    EXPECT_EQ(GetCapturedStdout(), "Impossible d'accéder à l'animation 0\n"_latin1);
}

TEST(RuntimeObject, CopiesShareTheModelAndEachPlacesItsOwnDrawable)
{
    Instance instance;
    RuntimeObject& original = instance.object;
    RuntimeObject left(original);
    RuntimeObject right(original);
    // Moved after both copies exist, so left staying at 0 shows that the two drawables are placed
    // apart.
    right.SetX(50);

    EXPECT_EQ(&left.Model(), &original.Model());
    EXPECT_EQ(&left.GetCurrentSpriteDatas(), &right.GetCurrentSpriteDatas());
    EXPECT_EQ(left.GetCurrentSprite().getPosition().x, 0);
    EXPECT_EQ(right.GetCurrentSprite().getPosition().x, 50);

    // A change through GetAnimationToModify stays with the instance that made it.
    right.GetAnimationToModify(1)->typeNormal = true;
    // The first change gave this instance a model of its own, leaving the shared one as it was for
    // the other two.
    EXPECT_NE(&right.Model(), &original.Model());
    EXPECT_TRUE(right.GetAnimation(1).typeNormal);
    EXPECT_FALSE(original.GetAnimation(1).typeNormal);
    EXPECT_FALSE(left.GetAnimation(1).typeNormal);
    right.GetAnimationToModify(0)->typeNormal = false; // its own model is changed in place
    // Had the second call copied the shared model again, this earlier change would be lost.
    EXPECT_TRUE(right.GetAnimation(1).typeNormal);
    EXPECT_FALSE(right.GetAnimation(0).typeNormal);
}

TEST(RuntimeObject, ACopyKeepsTheDrawableItsOriginalPlaced)
{
    Instance instance;
    RuntimeObject& original = instance.object;
    original.SetX(20);
    // Reading the drawable places it, so the copy is made from an object already placed at 20.
    const sf::Vector2f placed = original.GetCurrentSprite().getPosition();

    RuntimeObject copy(original);
    // Compared before and after the copy's drawable is read: the same stamp both times shows that
    // the copy took the placement over and did not redo it.
    EXPECT_EQ(copy.PlacementStamp(), original.PlacementStamp());
    EXPECT_EQ(&copy.GetCurrentSpriteDatas(), &copy.GetAnimation(0).GetDirection(0).sprites[0]);
    EXPECT_EQ(copy.GetCurrentSprite().getPosition(), placed);
    EXPECT_EQ(copy.PlacementStamp(), original.PlacementStamp());
}

TEST(RuntimeObject, OpacityIsClampedAndColourStored)
{
    RuntimeObject ball(BallModel());
    // Values outside 0 to 255 go to the nearest end: 300 becomes 255 and -5 becomes 0.
    ball.SetOpacite(300);
    EXPECT_EQ(ball.GetOpacite(), 255);
    ball.SetOpacite(-5);
    EXPECT_EQ(ball.GetOpacite(), 0);
    EXPECT_EQ(ball.GetCurrentSprite().getColor().a, 0);
    ball.SetOpacite(128);
    EXPECT_EQ(ball.GetOpacite(), 128);
    EXPECT_EQ(ball.GetCurrentSprite().getColor().a, 128);

    // Unlike opacity, colour is not clamped: 300 is read back as 300, while the drawable takes its
    // low byte, 300 & 0xFF = 44. The alpha of 128 set before is kept.
    ball.SetColor(300, 2, 3);
    EXPECT_EQ(ball.GetColorR(), 300u);
    EXPECT_EQ(ball.GetColorB(), 3u);
    EXPECT_EQ(ball.GetCurrentSprite().getColor(), sf::Color(300 & 0xFF, 2, 3, 128));
}

TEST(RuntimeObject, EmptiedNameMarksForDeletion)
{
    auto ball = std::make_shared<RuntimeObject>(BallModel());
    EXPECT_FALSE(MustBeDeleted(ball));
    // The name belongs to the instance, so emptying it marks this one alone and the model stays
    // "Ball".
    ball->SetName("");
    EXPECT_TRUE(MustBeDeleted(ball));
    EXPECT_EQ(ball->Model().GetName(), "Ball");
}
