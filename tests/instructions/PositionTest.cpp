/*
 * Checks the instructions that compare positions, place objects, and add, bounce, stop or apply
 * forces, using small scenes whose results can be worked out by hand. Instructions run one after
 * another share an event and its selection until NewEvent is called, which is why a call to it
 * stands between independent checks. The numbers rest on two facts: an instance is 10 x 10 unless
 * its model says otherwise, so its centre lies 5 beyond its position on both axes, and y grows
 * downwards. Some expected angles are slightly off because certain instructions take pi as 3.14.
 */
#include "instructions/InstructionFixture.h"

#include <cmath>
#include <limits>

namespace
{
class PositionTest : public InstructionFixture
{
protected:
    // Five Balls at x = 0, 50, 100, 150, 200.
    std::vector<std::shared_ptr<RuntimeObject>> FiveBalls()
    {
        std::vector<std::shared_ptr<RuntimeObject>> balls;
        // Added from left to right, so that balls[i] is the one at x = 50 * i.
        for (int i = 0; i < 5; ++i)
            balls.push_back(AddInstance("Ball", 50.f * i, 0));
        return balls;
    }
};

TEST_F(PositionTest, PosXNarrowsTheSelectionForTheFollowingActions)
{
    const auto balls = FiveBalls();
    const auto player = AddInstance("Player", 0, 0);

    // Strictly less: 0 and 50 pass, 100 does not. The condition says nothing about Player, so the
    // action on that name still reaches its instance.
    EXPECT_TRUE(RunCondition(MakeInstruction("PosX", {"Ball", "100", "<"})));
    RunAction(MakeInstruction("MettreY", {"Ball", "7", "="}));
    RunAction(MakeInstruction("MettreY", {"Player", "9", "="}));

    const float expectedY[] = {7, 7, 0, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(balls[i]->GetY(), expectedY[i]) << i;
    EXPECT_EQ(player->GetY(), 9);
}

TEST_F(PositionTest, PosXInvertedKeepsTheOthers)
{
    const auto balls = FiveBalls();
    // "50*2" is evaluated to 100, and the inverted "<" keeps 100, 150 and 200.
    EXPECT_TRUE(RunCondition(MakeInstruction("PosX", {"Ball", "50*2", "<"}, true, true)));
    EXPECT_EQ(objects.objectsPicked, (ObjList{balls[2], balls[3], balls[4]}));
}

TEST_F(PositionTest, ConditionsWithoutInstancesOrWithAnUnknownSignFail)
{
    FiveBalls();
    EXPECT_FALSE(RunCondition(MakeInstruction("PosY", {"Nobody", "0", "="})));
    // Without instances the condition fails, and inverting it does not make it hold.
    EXPECT_FALSE(RunCondition(MakeInstruction("PosY", {"Nobody", "0", "="}, true, true)));
    NewEvent();
    // Every Ball has y 0, so the value would match; it is the unknown sign that makes the
    // condition fail and leaves nothing picked.
    EXPECT_FALSE(RunCondition(MakeInstruction("PosY", {"Ball", "0", "=="})));
    EXPECT_TRUE(objects.objectsPicked.empty());
    NewEvent();
    EXPECT_FALSE(RunCondition(MakeInstruction("PosY", {"Ball"}))); // missing parameters: 0 and no sign
    EXPECT_TRUE(objects.objectsPicked.empty());
}

// One MettreX on a ball that starts at x = 10, and the x it must end at.
struct SignCase
{
    const char* value;
    const char* sign;
    float x;
};

TEST_F(PositionTest, MettreXBySign)
{
    // From 10: "/" by 4 gives 2.5 and "1+2" is evaluated before it is added. The empty sign, "x"
    // and "==" are not signs of this action and leave 10.
    const SignCase cases[] = {
        {"3", "=", 3},    {"3", "+", 13}, {"3", "-", 7},  {"3", "*", 30},  {"4", "/", 2.5f},
        {"1+2", "+", 13}, {"3", "", 10},  {"3", "x", 10}, {"3", "==", 10},
    };
    for (const SignCase& c : cases)
    {
        const auto ball = AddInstance("Ball", 10, 0);
        // The last event's selection holds the last ball; a new event lets the action find this
        // one.
        NewEvent();
        RunAction(MakeInstruction("MettreX", {"Ball", c.value, c.sign}));
        EXPECT_FLOAT_EQ(ball->GetX(), c.x) << c.value << " '" << c.sign << "'";
        scene.objects.clear();
    }
}

TEST_F(PositionTest, MettreXDividedByZeroIsNotFinite)
{
    const auto ball = AddInstance("Ball", 10, 0);
    // The division is carried out as floating point, so 10 / 0 is stored as infinity instead of
    // being refused.
    RunAction(MakeInstruction("MettreX", {"Ball", "0", "/"}));
    EXPECT_TRUE(std::isinf(ball->GetX()));
}

TEST_F(PositionTest, MettreXYTakesAnEmptySignAsSet)
{
    const auto ball = AddInstance("Ball", 10, 20);
    // For x the empty sign sets 3, where MettreX would have left 10; for y, 20 + 4 is 24.
    RunAction(MakeInstruction("MettreXY", {"Ball", "3", "", "4", "+"}));
    EXPECT_EQ(ball->GetX(), 3);
    EXPECT_EQ(ball->GetY(), 24);
    // The unknown "?" leaves x at 3, and the missing last sign reads as empty, so y is set to 6.
    RunAction(MakeInstruction("MettreXY", {"Ball", "5", "?", "6"}));
    EXPECT_EQ(ball->GetX(), 3);
    EXPECT_EQ(ball->GetY(), 6);
}

TEST_F(PositionTest, ActionsUseTheInstanceAsFirstContextObject)
{
    const auto a = AddInstance("Ball", 10, 0);
    const auto b = AddInstance("Ball", 20, 0);
    // The expression is worked out again for each ball with that ball as its object: 10 gives 20
    // and 20 gives 40.
    RunAction(MakeInstruction("MettreY", {"Ball", "OBJ(Ball[x])*2", "="}));
    EXPECT_EQ(a->GetY(), 20);
    EXPECT_EQ(b->GetY(), 40);
}

TEST_F(PositionTest, DistanceOverOneNameNeverPairsAnInstanceWithItself)
{
    const auto a = AddInstance("Ball", 0, 0);
    const auto b = AddInstance("Ball", 30, 0);
    const auto c = AddInstance("Ball", 100, 0);

    // Only a and b are closer than 50, being 30 apart; c is 70 from b. The pair is found from both
    // ends, giving a, b, b, a.
    EXPECT_TRUE(RunCondition(MakeInstruction("Distance", {"Ball", "Ball", "50", "<"})));
    EXPECT_EQ(objects.objectsPicked, (ObjList{a, b, b, a}));
    EXPECT_EQ(PickedCount(c), 0);

    NewEvent();
    // An instance is at distance 0 from itself, which would satisfy "< 1"; a false result shows
    // that such pairs are skipped.
    EXPECT_FALSE(RunCondition(MakeInstruction("Distance", {"Ball", "Ball", "1", "<"})));
}

TEST_F(PositionTest, DistanceBetweenTwoNamesComparesCentres)
{
    AddModel("Big", 20, 20);
    const auto big = AddInstance("Big", 0, 0);       // centre (10, 10)
    const auto small = AddInstance("Small", 25, 10); // centre (30, 15)
    // The centres are 20 and 5 apart, so about 20.616; between the top left corners it would be
    // about 26.9. The margins of 0.01 survive the six decimals of std::to_string.
    const double distance = std::sqrt(20.0 * 20.0 + 5.0 * 5.0);
    EXPECT_TRUE(RunCondition(MakeInstruction("Distance", {"Big", "Small", std::to_string(distance + 0.01), "<"})));
    EXPECT_EQ(objects.objectsPicked, (ObjList{big, small}));
    NewEvent();
    EXPECT_FALSE(RunCondition(MakeInstruction("Distance", {"Big", "Small", std::to_string(distance - 0.01), "<"})));
    NewEvent();
    EXPECT_TRUE(
        RunCondition(MakeInstruction("Distance", {"Big", "Small", std::to_string(distance - 0.01), "<"}, true, true)));
}

TEST_F(PositionTest, MettreAutourAt90DegreesPutsTheObjectBelow)
{
    AddInstance("Centre", 100, 100); // centre (105, 105)
    const auto moon = AddInstance("Moon");
    // The moon's centre goes 50 below (105, 105), to y 155, so its position ends at y 150.
    RunAction(MakeInstruction("MettreAutour", {"Moon", "Centre", "50", "90"}));
    // With 3.14 for pi the angle is a little short of a right angle.
    EXPECT_NEAR(moon->GetX(), 100 + std::cos(90.0 / 180 * 3.14) * 50, 1e-4);
    EXPECT_NEAR(moon->GetY(), 150, 1e-3);
    // The cosine of 1.57 times 50 is about 0.04, so x is near 100.04. An exact right angle would
    // give 100 and fail here.
    EXPECT_GT(moon->GetX(), 100.03);
}

TEST_F(PositionTest, MettreAutourPosAndAMissingCentreObject)
{
    const auto moon = AddInstance("Moon", 7, 7);
    // With no centre object to turn around, the moon stays where it was.
    RunAction(MakeInstruction("MettreAutour", {"Moon", "Nothing", "50", "90"}));
    EXPECT_EQ(moon->GetX(), 7);
    // At angle 0 the centre goes to (220, 100), and half the size taken off gives (215, 95).
    RunAction(MakeInstruction("MettreAutourPos", {"Moon", "200", "100", "20", "0"}));
    EXPECT_FLOAT_EQ(moon->GetX(), 215);
    EXPECT_FLOAT_EQ(moon->GetY(), 95);
}

TEST_F(PositionTest, EcarterMovesTheObjectOutOfTheOtherByTheirEdges)
{
    const auto a = AddInstance("A", 5, 3);
    AddInstance("B", 10, 0);
    // A covers x 5 to 15 and y 3 to 13, B covers x 10 to 20 and y 0 to 10. Both axes are corrected
    // in the one call.
    RunAction(MakeInstruction("Ecarter", {"A", "B"}));
    EXPECT_EQ(a->GetX(), 0);  // B's left is right of A's: A ends where B begins
    EXPECT_EQ(a->GetY(), 10); // B's top is above A's and A's bottom below B's: A goes under B
}

TEST_F(PositionTest, RebondirAppliedTwiceInOneFrame)
{
    const auto ball = AddInstance("Ball", 0, 0);
    AddInstance("Right", 100, 0);
    AddInstance("Left", -100, 50);
    // A force of 30 to the right and 5 upwards; the first rebound turns this total into 10 to the
    // left and 10 down.
    RunAction(MakeInstruction("AddForceXY", {"Ball", "30", "-5", "0"}));

    RunAction(MakeInstruction("Rebondir", {"Ball", "Right"}));
    EXPECT_FLOAT_EQ(ball->TotalForceX(), -10);
    EXPECT_FLOAT_EQ(ball->TotalForceY(), 10); // not below: pushed down
    // A second rebound in the same frame leaves the total as the first one set it.
    RunAction(MakeInstruction("Rebondir", {"Ball", "Left"}));
    EXPECT_FLOAT_EQ(ball->TotalForceX(), -10);
    EXPECT_FLOAT_EQ(ball->TotalForceY(), 10);

    // Once the forces are updated for a frame, nothing of the bounce is left.
    ball->UpdateForce(0.1f);
    EXPECT_FLOAT_EQ(ball->bounceForce.GetLength(), 0);
}

TEST_F(PositionTest, ForcesAddedStoppedAndCompared)
{
    AddGroup("Balls", {"Still", "Moving", "Cancelled"});
    const auto still = AddInstance("Still");
    const auto moving = AddInstance("Moving");
    const auto cancelled = AddInstance("Cancelled");
    RunAction(MakeInstruction("AddForceXY", {"Moving", "3", "4", "1"}));
    // Two opposite forces: the list is not empty but the sum is zero, so this object must count as
    // stopped.
    RunAction(MakeInstruction("AddForceXY", {"Cancelled", "-5", "0", "1"}));
    RunAction(MakeInstruction("AddForceXY", {"Cancelled", "5", "0", "1"}));

    // The actions above picked single names; a new event lets the group cover all three instances.
    NewEvent();
    EXPECT_TRUE(RunCondition(MakeInstruction("Arret", {"Balls"})));
    EXPECT_EQ(objects.objectsPicked, (ObjList{still, cancelled}));
    NewEvent();
    EXPECT_TRUE(RunCondition(MakeInstruction("Vitesse", {"Balls", "0", "="})));
    EXPECT_EQ(objects.objectsPicked, (ObjList{still, cancelled}));
    NewEvent();
    // The force (3, 4) has length 5, just above the limit.
    EXPECT_TRUE(RunCondition(MakeInstruction("Vitesse", {"Balls", "4.99", ">"})));
    EXPECT_EQ(objects.objectsPicked, (ObjList{moving}));

    moving->bounceForce.SetX(3);
    // Without a new event Arreter would reach only the instance picked by the condition before it.
    NewEvent();
    RunAction(MakeInstruction("Arreter", {"Balls"}));
    for (const auto& ball : scene.objects)
        EXPECT_TRUE(ball->forces.empty());
    EXPECT_EQ(moving->bounceForce.GetX(), 3); // the bounce is not a force of the list
}

TEST_F(PositionTest, AddForceALGivesAngleAndLength)
{
    const auto ball = AddInstance("Ball");
    RunAction(MakeInstruction("AddForceAL", {"Ball", "90", "10", "0.5"}));
    ASSERT_EQ(ball->forces.size(), 1u);
    // With pi taken as 3.14, x would be about 0.008 and miss this tolerance, so this action uses a
    // more exact value than MettreAutour.
    EXPECT_NEAR(ball->forces[0].GetX(), 0, 1e-5);
    EXPECT_FLOAT_EQ(ball->forces[0].GetY(), 10); // downwards
    EXPECT_FLOAT_EQ(ball->forces[0].GetClearing(), 0.5f);
}

TEST_F(PositionTest, AddForceVersAimsAtTheFirstTarget)
{
    const auto ball = AddInstance("Ball", 0, 0);
    // Without a target no force is added at all, not even one of length zero.
    RunAction(MakeInstruction("AddForceVers", {"Ball", "Target", "100", "0"}));
    EXPECT_TRUE(ball->forces.empty());

    AddInstance("Target", 0, 200); // straight below
    AddInstance("Target", 500, 0);
    NewEvent();
    RunAction(MakeInstruction("AddForceVers", {"Ball", "Target", "100", "0.5"}));
    ASSERT_EQ(ball->forces.size(), 1u);
    // GetAngle converts to degrees with 3.14, so a true right angle reads as about 90.046.
    EXPECT_NEAR(ball->forces[0].GetAngle(), 90 * 3.14159265 / 3.14, 1e-3);
    EXPECT_FLOAT_EQ(ball->forces[0].GetLength(), 100);
    EXPECT_FLOAT_EQ(ball->forces[0].GetClearing(), 0.5f);

    // The ball's centre is (5, 5), so this point lies straight to the left and the whole length of
    // 10 goes into x. The force joins the one added before.
    RunAction(MakeInstruction("AddForceVersPos", {"Ball", "-95", "5", "10", "0"}));
    EXPECT_NEAR(ball->forces[1].GetX(), -10, 1e-3);
}

TEST_F(PositionTest, AddForceTourneCarriesTheObjectAroundTheCentre)
{
    AddInstance("Pivot", 0, 0);                    // centre (5, 5)
    const auto ball = AddInstance("Ball", 100, 0); // centre (105, 5)
    // The wanted point is (0.08, 99.99997) from the centre, cut to (0, 99); taking off the current
    // offset (100, 0) leaves the force checked below.
    RunAction(MakeInstruction("AddForceTourne", {"Ball", "Pivot", "90", "100", "0"}));
    ASSERT_EQ(ball->forces.size(), 1u);
    // Whole parts of cos and sin of a not-quite right angle times 100, less the offset (100, 0).
    EXPECT_EQ(ball->forces[0].GetX(), -100);
    EXPECT_EQ(ball->forces[0].GetY(), 99);

    // Same centre, given as a position. At 180 degrees the whole parts are -99 and 0, and -99 less
    // 100 is -199.
    RunAction(MakeInstruction("AddForceTournePos", {"Ball", "5", "5", "180", "100", "1"}));
    EXPECT_EQ(ball->forces[1].GetX(), -199);
    EXPECT_EQ(ball->forces[1].GetY(), 0);
    EXPECT_EQ(ball->forces[1].GetClearing(), 1);
}

TEST_F(PositionTest, SeDirigeComparesWholeDegreesWithoutWrapAround)
{
    const auto mover = AddInstance("Mover", 0, 0);
    mover->forces.push_back(Force());
    mover->forces.back().SetX(100);
    mover->forces.back().SetClearing(1);
    const auto ahead = AddInstance("Target", 200, 0);
    const auto aside = AddInstance("Target", 200, 73); // about 20 degrees

    // The second target is 20.05 degrees off, 20 in whole degrees, which is not less than 20: the
    // limit itself is excluded.
    EXPECT_TRUE(RunCondition(MakeInstruction("SeDirige", {"Mover", "Target", "20"})));
    EXPECT_EQ(objects.objectsPicked, (ObjList{mover, ahead}));
    NewEvent();
    EXPECT_TRUE(RunCondition(MakeInstruction("SeDirige", {"Mover", "Target", "50"})));
    // The mover is added again for each target it heads for, so it appears twice.
    EXPECT_EQ(objects.objectsPicked, (ObjList{mover, ahead, mover, aside}));

    // Heading 359, target at 1 degree: 358 degrees apart.
    mover->forces.back().SetY(-2.1f);
    aside->SetY(4.2f);
    // Puts the first target behind the mover, so that only the second one could satisfy the
    // condition.
    ahead->SetX(-1000);
    NewEvent();
    EXPECT_FALSE(RunCondition(MakeInstruction("SeDirige", {"Mover", "Target", "20"})));
}

TEST_F(PositionTest, SeDirigeAnObjectThatDoesNotMovePassesOnlyInvertedAndAlone)
{
    const auto still = AddInstance("Mover");
    AddInstance("Target", 100, 0);
    // Even a limit of 360 does not help an object without movement: it has no heading to compare.
    EXPECT_FALSE(RunCondition(MakeInstruction("SeDirige", {"Mover", "Target", "360"})));
    NewEvent();
    EXPECT_TRUE(RunCondition(MakeInstruction("SeDirige", {"Mover", "Target", "20"}, true, true)));
    EXPECT_EQ(objects.objectsPicked, (ObjList{still}));
}

TEST_F(PositionTest, MoveObjectsMovesEveryObjectOfTheSceneByItsForces)
{
    const auto ball = AddInstance("Ball", 10, 10);
    const auto other = AddInstance("Other", 0, 0);
    ball->forces.push_back(Force());
    ball->forces.back().SetX(20);
    other->forces.push_back(Force());
    other->forces.back().SetY(-4);
    other->forces.back().SetClearing(1);
    // A frame of 0.25 s at time scale 2 counts as 0.5 s, so a force of 20 moves the ball by 10 and
    // one of -4 moves the other by -2.
    scene.realElapsedTime = 0.25f;
    scene.timeScale = 2;

    RunAction(MakeInstruction("MoveObjects", {}));
    EXPECT_FLOAT_EQ(ball->GetX(), 20);
    EXPECT_TRUE(ball->forces.empty()); // clearing 0: one frame
    EXPECT_FLOAT_EQ(other->GetY(), -2);
    EXPECT_EQ(other->forces.size(), 1u);
}
} // namespace
