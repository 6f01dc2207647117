/*
 * Draws whole numbers from one process-wide Mersenne Twister, built at the first draw or seeding,
 * so SeedRandom affects every later RandomInt.
 */
#include "runtime/Random.h"

#include <random>
#include <utility>

namespace
{
std::mt19937& Engine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
} // namespace

int RandomInt(int min, int max)
{
    if (min > max)
        std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(Engine());
}

void SeedRandom(unsigned seed)
{
    Engine().seed(seed);
}
