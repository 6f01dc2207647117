#include "runtime/SoundManager.h"

#include <gtest/gtest.h>

namespace
{
// The audio library asserts at exit when sounds or musics still play on its device, so the test
// program destroys the sound manager before it ends, as the player does.
class SoundManagerTearDown : public testing::Environment
{
    void TearDown() override { SoundManager::DestroySingleton(); }
};

[[maybe_unused]] const testing::Environment* const tearDown =
    testing::AddGlobalTestEnvironment(new SoundManagerTearDown);
} // namespace
