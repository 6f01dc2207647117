/*
 * Checks the conditions and actions that read or change how an object looks and faces: animation,
 * sprite, direction, opacity, plan, scale, colour and layer. A case adds a Hero, runs instructions
 * on it with parameters written as text, and reads the object back. Holds and Act begin a new
 * event before each instruction. Tables of changes put the hero back to a known state before each
 * row, so rows do not depend on their order, and a refused change shows as the starting value.
 */
#include "instructions/InstructionFixture.h"

#include "diagnostics/Latin1.h"

#include <cmath>
#include <limits>

namespace
{
class AppearanceTest : public InstructionFixture
{
protected:
    // Hero: animation 0 has 8 directions of 3 sprites, animation 1 one direction of one sprite,
    // animation 2 rotates and has 2 sprites. Every image is 10 x 10, centre (5, 5).
    std::shared_ptr<RuntimeObject> AddHero(float x = 0, float y = 0)
    {
        // The model is added once per scene; further calls only add instances of it.
        if (scene.initialObjects.empty())
        {
            auto model = std::make_shared<Object>("Hero");
            model->AddAnimation(MakeAnimation(8, 3, 10, 10));
            model->AddAnimation(MakeAnimation(1, 1, 10, 10));
            model->AddAnimation(MakeAnimation(1, 2, 10, 10, true));
            scene.initialObjects.push_back(model);
        }
        return AddInstance("Hero", x, y);
    }

    bool Holds(const std::string& type, const std::vector<std::string>& parameters)
    {
        NewEvent();
        return RunCondition(MakeInstruction(type, parameters));
    }

    // The action's result is dropped here. A case that needs it calls RunAction itself, as the one
    // on colours does.
    void Act(const std::string& type, const std::vector<std::string>& parameters)
    {
        NewEvent();
        RunAction(MakeInstruction(type, parameters));
    }
};

// The object's own value stands on the left of the sign: with direction 3, the row "2", ">" holds
// because 3 > 2.
struct ConditionCase
{
    const char* type;
    const char* value;
    const char* sign;
    bool holds;
};

TEST_F(AppearanceTest, ComparisonConditions)
{
    const auto hero = AddHero();
    // The animation comes first, since the directions and sprites to choose from are its own. The
    // sprite comes last, since a change of direction can put it back to 0.
    ASSERT_TRUE(hero->SetAnim(2));
    ASSERT_TRUE(hero->SetDirec(3));
    ASSERT_TRUE(hero->SetSprite(1));
    hero->SetOpacite(100);
    hero->SetPlan(4);
    hero->SetScaleX(2);
    hero->SetScaleY(0.5f);

    // Values are expressions, so "2*2" matches plan 4. "==" is not a known sign, and the condition
    // is false although the scale is 2.
    const ConditionCase cases[] = {
        {"Animation", "2", "=", true},   {"Animation", "2", "<", false},   {"Sprite", "1", "=", true},
        {"Sprite", "0", "<=", false},    {"Direction", "2", ">", true},    {"Direction", "3", "!=", false},
        {"Opacity", "100", "<=", true},  {"Opacity", "100", "!=", false},  {"Plan", "2*2", "=", true},
        {"Plan", "4", ">", false},       {"ScaleWidth", "2", "=", true},   {"ScaleWidth", "2", "==", false},
        {"ScaleHeight", "1", "<", true}, {"ScaleHeight", "1", ">", false},
    };
    for (const ConditionCase& c : cases)
        EXPECT_EQ(Holds(c.type, {"Hero", c.value, c.sign}), c.holds) << c.type << " " << c.sign << " " << c.value;
}

TEST_F(AppearanceTest, PausingAndHiding)
{
    const auto hero = AddHero();
    EXPECT_FALSE(Holds("AnimStopped", {"Hero"}));
    Act("PauseAnimation", {"Hero"});
    EXPECT_TRUE(hero->IsAnimationPaused());
    EXPECT_TRUE(Holds("AnimStopped", {"Hero"}));
    Act("PlayAnimation", {"Hero"});
    EXPECT_FALSE(hero->IsAnimationPaused());

    EXPECT_TRUE(Holds("Visible", {"Hero"}));
    EXPECT_FALSE(Holds("Invisible", {"Hero"}));
    // This action hides the object and "Montre" shows it again. Visible and Invisible are checked
    // together, as they must stay opposites.
    Act("Cache", {"Hero"});
    EXPECT_TRUE(hero->IsHidden());
    EXPECT_FALSE(Holds("Visible", {"Hero"}));
    EXPECT_TRUE(Holds("Invisible", {"Hero"}));
    Act("Montre", {"Hero"});
    EXPECT_FALSE(hero->IsHidden());
}

TEST_F(AppearanceTest, ChangeAnimationSpriteAndDirectionBySign)
{
    const auto hero = AddHero();
    Act("ChangeAnimation", {"Hero", "1", "+"});
    EXPECT_EQ(hero->GetAnim(), 1u);
    Act("ChangeAnimation", {"Hero", "2", "/"}); // 1 / 2 truncates to 0
    EXPECT_EQ(hero->GetAnim(), 0u);
    // Sprites are cut to whole numbers: 2.9 gives 2, the last of three, where rounding would ask
    // for a sprite that does not exist.
    Act("ChangeSprite", {"Hero", "2.9", "="});
    EXPECT_EQ(hero->GetSpriteIndex(), 2);
    // Directions are rounded instead, with halves away from zero: 2.5 gives 3, and -2.5 below
    // gives -3.
    Act("ChangeDirection", {"Hero", "2.5", "="});
    EXPECT_EQ(hero->GetDirec(), 3);
    EXPECT_EQ(hero->GetSpriteIndex(), 0); // a new direction starts on its first sprite
    Act("ChangeDirection", {"Hero", "1", "+"});
    EXPECT_EQ(hero->GetDirec(), 4);
    Act("ChangeDirection", {"Hero", "-2.5", "="}); // -3: refused
    EXPECT_EQ(hero->GetDirec(), 4);
}

TEST_F(AppearanceTest, ChangeAnimationPastTheLastIsRefusedAndReported)
{
    const auto hero = AddHero();
    hero->SetAnim(2);
    // 2 + 1 asks for animation 3, but the last is 2. The object keeps its animation and the
    // message names the one asked for.
    Act("ChangeAnimation", {"Hero", "1", "+"});
    EXPECT_EQ(hero->GetAnim(), 2u);
    ASSERT_EQ(scene.errors.errorMessages.size(), 1u);
    EXPECT_NE(scene.errors.errorMessages[0].find("L'animation n°3"_latin1), std::string::npos);
}

TEST_F(AppearanceTest, NonFiniteSelectionsLeaveTheObjectUnchanged)
{
    const auto hero = AddHero();
    // Starting from 1 and then from 0 gives both kinds of bad result, infinity and NaN. Neither
    // has a whole number to convert to, so they must be stopped before the conversion.
    hero->SetAnim(1);
    Act("ChangeAnimation", {"Hero", "0", "/"}); // 1 / 0
    EXPECT_EQ(hero->GetAnim(), 1u);
    hero->SetAnim(0);
    Act("ChangeAnimation", {"Hero", "0", "/"}); // 0 / 0
    EXPECT_EQ(hero->GetAnim(), 0u);
    hero->SetSprite(1);
    Act("ChangeSprite", {"Hero", "0", "/"});
    EXPECT_EQ(hero->GetSpriteIndex(), 1);
    hero->SetDirec(5);
    Act("ChangeDirection", {"Hero", "0", "/"});
    EXPECT_EQ(hero->GetDirec(), 5);
    Act("ChangeDirection", {"Hero", "1e300", "="}); // out of any range: refused
    EXPECT_EQ(hero->GetDirec(), 5);
    // An unknown sign changes nothing, even with a value that would be a valid direction.
    Act("ChangeDirection", {"Hero", "3", "x"});
    EXPECT_EQ(hero->GetDirec(), 5);
}

struct TurnCase
{
    float x;
    float y;
    // The expected sector on animation 0, counted in steps of 45 degrees from the right. As y
    // grows downwards, 2 is below.
    int eightDirections;
    // The expected angle in degrees on animation 2, negative for a target above the centre.
    int rotating;
};

TEST_F(AppearanceTest, TourneVersPosChoosesTheSectorOrTheAngle)
{
    const auto hero = AddHero(); // centre (5, 5)
    const double nearlyRight = 22.4 / 180 * M_PI, justPast = 23.0 / 180 * M_PI;
    // A sector reaches 22.5 degrees to each side of its direction, so 22.4 still gives 0 and 23
    // gives 1. The last row lies 100 left and 100 up: -135 is 225 within a turn, and 225 / 45 is
    // 5.
    const TurnCase cases[] = {
        {105, 5, 0, 0},
        {5, 105, 2, 90},
        {-95, 5, 4, 180},
        {5, -95, 6, -90},
        {static_cast<float>(5 + 100 * std::cos(nearlyRight)), static_cast<float>(5 + 100 * std::sin(nearlyRight)), 0,
         22},
        {static_cast<float>(5 + 100 * std::cos(justPast)), static_cast<float>(5 + 100 * std::sin(justPast)), 1, 23},
        {-95, -95, 5, -135},
    };
    for (const TurnCase& c : cases)
    {
        // On the first round this is the last of the 8 directions of animation 0. On later rounds
        // it is an angle, as animation 2 is still set from the round before.
        ASSERT_TRUE(hero->SetDirec(7)); // an angle on the rotating animation, then a direction
        ASSERT_TRUE(hero->SetAnim(0));
        Act("TourneVersPos", {"Hero", std::to_string(c.x), std::to_string(c.y)});
        EXPECT_EQ(hero->GetDirec(), c.eightDirections) << c.x << ", " << c.y;
        ASSERT_TRUE(hero->SetAnim(2));
        Act("TourneVersPos", {"Hero", std::to_string(c.x), std::to_string(c.y)});
        EXPECT_EQ(hero->GetDirec(), c.rotating) << c.x << ", " << c.y;
    }
}

TEST_F(AppearanceTest, TourneVersAStraightBelowTarget)
{
    const auto hero = AddHero(100, 100);
    AddInstance("Target", 100, 300);
    Act("TourneVers", {"Hero", "Target"});
    EXPECT_EQ(hero->GetDirec(), 2);
    hero->SetAnim(2);
    Act("TourneVers", {"Hero", "Target"});
    EXPECT_EQ(hero->GetDirec(), 90);
    // No instance has this name, so there is nothing to turn to and the hero keeps its angle.
    Act("TourneVers", {"Hero", "Nothing"});
    EXPECT_EQ(hero->GetDirec(), 90);
}

TEST_F(AppearanceTest, EstTourneComparesTheFacingWithoutWrapAround)
{
    const auto hero = AddHero(100, 100);
    const auto below = AddInstance("Target", 100, 300);
    hero->SetDirec(2);
    EXPECT_TRUE(Holds("EstTourne", {"Hero", "Target", "0.01"}));
    // A condition that holds leaves both the object and its target picked.
    EXPECT_EQ(objects.objectsPicked, (ObjList{hero, below}));
    // The hero faces the target exactly, as above, but a tolerance of 0 does not hold even then.
    EXPECT_FALSE(Holds("EstTourne", {"Hero", "Target", "0"}));
    // Direction 0 is 0 degrees and the target lies at 90, far outside the tolerance.
    hero->SetDirec(0);
    EXPECT_FALSE(Holds("EstTourne", {"Hero", "Target", "20"}));

    hero->SetAnim(2);
    hero->SetDirec(-270); // 90 once brought into a turn
    EXPECT_TRUE(Holds("EstTourne", {"Hero", "Target", "1"}));
    // The target now lies 200 to the right and 3.5 down.
    below->SetX(300);
    below->SetY(103.5f); // about 1 degree
    // Across zero the hero is only about 2 degrees off, but the angles are compared as they stand,
    // about 358 apart, and even 360 is not enough. Facing 0, it is about 1 degree off and 3 will
    // do.
    hero->SetDirec(359);
    EXPECT_FALSE(Holds("EstTourne", {"Hero", "Target", "360"}));
    hero->SetDirec(0);
    EXPECT_TRUE(Holds("EstTourne", {"Hero", "Target", "3"}));
}

struct WholeCase
{
    const char* value;
    const char* sign;
    int result;
};

TEST_F(AppearanceTest, OpacityInWholeNumbersWithinBounds)
{
    const auto hero = AddHero();
    // From 200: 300 is held to 255 and -100 to 0, and 200 / 3 gives 66. The value is cut to a
    // whole number before it is used, so 0.5 counts as 0: multiplying gives 0, and dividing is
    // refused like any division by zero. Unknown signs leave 200.
    const WholeCase cases[] = {
        {"100", "+", 255}, {"300", "-", 0},   {"100.7", "=", 100}, {"3", "/", 66}, {"0.5", "*", 0},
        {"0", "/", 200},   {"0.5", "/", 200}, {"1", "x", 200},     {"1", "", 200},
    };
    for (const WholeCase& c : cases)
    {
        hero->SetOpacite(200);
        Act("Opacity", {"Hero", c.value, c.sign});
        EXPECT_EQ(hero->GetOpacite(), c.result) << c.sign << " " << c.value;
    }
}

TEST_F(AppearanceTest, ChangePlanInWholeNumbers)
{
    const auto hero = AddHero();
    // From 4: 4 - 7 gives -3, as a plan may be negative, and 4 / -9 is cut to 0. 0.9 counts as 0,
    // so that division is refused. 4 times 1e12 does not fit an int and ends at the largest one.
    const WholeCase cases[] = {
        {"2.9", "=", 2}, {"-7", "+", -3}, {"2", "/", 2},  {"-9", "/", 0},
        {"0", "/", 4},   {"0.9", "/", 4}, {"3", "*", 12}, {"1e12", "*", std::numeric_limits<int>::max()},
        {"1", "?", 4},
    };
    for (const WholeCase& c : cases)
    {
        hero->SetPlan(4);
        Act("ChangePlan", {"Hero", c.value, c.sign});
        EXPECT_EQ(hero->GetPlan(), c.result) << c.sign << " " << c.value;
    }
}

struct ScaleCase
{
    const char* type;
    const char* value;
    const char* sign;
    float scaleX;
    float scaleY;
};

TEST_F(AppearanceTest, ScalesChangeOnlyToPositiveFiniteValues)
{
    const auto hero = AddHero();
    // From 2 on both sides: 2 * -1 is negative, 2 / 0 is infinite and a width of 2 - 2 is zero, so
    // all three are refused. Width and height change alone, as in 2 * 2 = 4 for the width with the
    // height still 2.
    const ScaleCase cases[] = {
        {"ChangeScale", "3", "=", 3, 3},         {"ChangeScale", "0", "=", 2, 2},
        {"ChangeScale", "-1", "=", 2, 2},        {"ChangeScale", "-1", "*", 2, 2},
        {"ChangeScale", "0.5", "-", 1.5f, 1.5f}, {"ChangeScale", "0", "/", 2, 2},
        {"ChangeScale", "3", "", 2, 2},          {"ChangeScaleWidth", "2", "*", 4, 2},
        {"ChangeScaleWidth", "2", "-", 2, 2},    {"ChangeScaleHeight", "0.5", "+", 2, 2.5f},
        {"ChangeScaleHeight", "5", "-", 2, 2},
    };
    for (const ScaleCase& c : cases)
    {
        hero->SetScaleX(2);
        hero->SetScaleY(2);
        Act(c.type, {"Hero", c.value, c.sign});
        EXPECT_FLOAT_EQ(hero->GetScaleX(), c.scaleX) << c.type << " " << c.sign << " " << c.value;
        EXPECT_FLOAT_EQ(hero->GetScaleY(), c.scaleY) << c.type << " " << c.sign << " " << c.value;
    }
}

TEST_F(AppearanceTest, ChangeColorNeedsThreePieces)
{
    const auto hero = AddHero();
    // RunAction is called directly because its result matters here: true when the colour was set,
    // false when pieces are missing.
    NewEvent();
    EXPECT_TRUE(RunAction(MakeInstruction("ChangeColor", {"Hero", "255;128;0"})));
    EXPECT_EQ((std::vector<unsigned>{hero->GetColorR(), hero->GetColorG(), hero->GetColorB()}),
              (std::vector<unsigned>{255, 128, 0}));

    // "1;2;" is too short as well: a separator at the end does not add an empty piece.
    for (const char* tooShort : {"1;2", "1;2;", "", "1"})
    {
        NewEvent();
        EXPECT_FALSE(RunAction(MakeInstruction("ChangeColor", {"Hero", tooShort}))) << tooShort;
        // 128 is the green set above, so a refused text changes nothing.
        EXPECT_EQ(hero->GetColorG(), 128u) << tooShort;
    }

    // Each piece is an expression, giving 2 and 6. The second separator in a row closes an empty
    // third piece, which counts as 0.
    Act("ChangeColor", {"Hero", "1+1;2*3;;"});
    EXPECT_EQ((std::vector<unsigned>{hero->GetColorR(), hero->GetColorG(), hero->GetColorB()}),
              (std::vector<unsigned>{2, 6, 0}));
    Act("ChangeColor", {"Hero", "256;-1;7.9;40"}); // not clamped: drawn by their low byte
    EXPECT_EQ(hero->GetColorR(), 256u);
    // Stored unsigned, -1 becomes a very large number, so only its low byte is compared. 7.9 is
    // cut to 7, and the fourth piece is ignored.
    EXPECT_EQ(hero->GetColorG() & 0xFF, 255u);
    EXPECT_EQ(hero->GetColorB(), 7u);
}

TEST_F(AppearanceTest, LayerIsSetAndComparedExactly)
{
    const auto hero = AddHero();
    EXPECT_TRUE(Holds("Layer", {"Hero", ""}));
    Act("ChangeLayer", {"Hero", "Front"});
    EXPECT_EQ(hero->GetLayer(), "Front");
    EXPECT_TRUE(Holds("Layer", {"Hero", "Front"}));
    // Case counts, and so does the trailing space in the next check: names are compared without
    // trimming.
    EXPECT_FALSE(Holds("Layer", {"Hero", "front"}));
    EXPECT_FALSE(Holds("Layer", {"Hero", "Front "}));
}
} // namespace
