#include "model/Force.h"

#include <gtest/gtest.h>

TEST(Force, ComponentsGiveAngleAndLength)
{
    Force force;
    force.SetX(3);
    force.SetY(4);
    EXPECT_NEAR(force.GetLength(), 5, 5e-5);
    EXPECT_NEAR(force.GetAngle(), 53.13, 1e-2);

    force.SetLength(10);
    EXPECT_NEAR(force.GetX(), 6, 1e-4);
    EXPECT_NEAR(force.GetY(), 8, 1e-4);
}

TEST(Force, AngleAndLengthGiveComponents)
{
    Force force;
    force.SetAngle(90);
    force.SetLength(100);
    EXPECT_NEAR(force.GetX(), 0, 1e-3);
    EXPECT_NEAR(force.GetY(), 100, 1e-3); // downwards on screen

    Force left;
    left.SetX(-10);
    left.SetY(0);
    EXPECT_NEAR(left.GetAngle(), 180, 1e-4);
}

TEST(Force, SettingOneComponentKeepsTheOtherCurrent)
{
    // y was last given by the angle and length; setting x must not bring back an older y.
    Force force;
    force.SetAngle(90);
    force.SetLength(100);
    force.SetX(5);
    EXPECT_EQ(force.GetX(), 5);
    EXPECT_NEAR(force.GetY(), 100, 1e-3);

    force.SetY(0); // the y the angle gave is 100, so this is a change
    EXPECT_NEAR(force.GetLength(), 5, 1e-4);
    EXPECT_NEAR(force.GetAngle(), 0, 1e-4);

    force.SetLength(5); // unchanged: x stays exactly what was set
    EXPECT_EQ(force.GetX(), 5);
}

TEST(Force, ClearingIsStored)
{
    Force force;
    EXPECT_EQ(force.GetClearing(), 0);
    force.SetClearing(0.5f);
    EXPECT_EQ(force.GetClearing(), 0.5f);
    EXPECT_EQ(force.GetLength(), 0);
}
