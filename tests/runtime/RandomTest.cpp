/*
 * Checks that integer draws cover an inclusive range, repeat after reseeding with the same value,
 * and accept equal or reversed bounds.
 */
#include "runtime/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
std::vector<int> Draws(int min, int max, int count)
{
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(RandomInt(min, max));
    return draws;
}
} // namespace

TEST(Random, DrawsStayWithinBothBoundsAndReachThem)
{
    SeedRandom(7);
    // With 500 draws over five values, missing one is practically impossible; comparing whole sets
    // also rejects any value outside the bounds.
    const std::vector<int> draws = Draws(-2, 2, 500);
    const std::set<int> seen(draws.begin(), draws.end());
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, SameSeedRepeatsTheSequence)
{
    SeedRandom(42);
    const std::vector<int> first = Draws(0, 1000000, 20);
    SeedRandom(42);
    EXPECT_EQ(Draws(0, 1000000, 20), first);
}

TEST(Random, DegenerateAndReversedBounds)
{
    EXPECT_EQ(RandomInt(5, 5), 5);
    for (const int draw : Draws(3, -3, 200))
    {
        EXPECT_GE(draw, -3);
        EXPECT_LE(draw, 3);
    }
}
