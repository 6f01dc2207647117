// Copying a running scene, as whoever plays a game may: its state comes along whole, and its
// instances are new objects reporting to the copy.
#include "runtime/RuntimeScene.h"

#include "RuntimeFixtures.h"
#include "model/Game.h"
#include "runtime/GameMedia.h"

#include <gtest/gtest.h>

namespace
{
// The values are those set in the test below, so the two change together. Call it before
// ExpectOwnInstances, which adds a second message to the copy's report.
void ExpectSameState(const RuntimeScene& copy, const RuntimeScene& scene)
{
    EXPECT_EQ(copy.maxInstances, 3u);
    // Both scenes point to the same media, which neither copying nor assigning duplicates.
    EXPECT_EQ(copy.media, scene.media);
    EXPECT_EQ(copy.gameVariables, scene.gameVariables);
    EXPECT_EQ(copy.variables.variables.at(0).GetName(), "score");
    EXPECT_EQ(copy.timers.at(0).name, "t");
    EXPECT_EQ(copy.timeScale, 2);
    EXPECT_EQ(copy.mouseX, 12);
    EXPECT_FALSE(copy.firstLoop);
    EXPECT_EQ(copy.errors.errorMessages.size(), 1u);
    EXPECT_EQ(copy.name, "Level");
}

void ExpectOwnInstances(RuntimeScene& copy, const RuntimeScene& scene)
{
    ASSERT_EQ(copy.objects.size(), 1u);
    EXPECT_NE(copy.objects[0], scene.objects[0]);
    EXPECT_EQ(copy.objects[0]->GetX(), 7);
    // The instance has no animation 5. Had it kept the pointer to the first scene's report, the
    // counts below would be swapped.
    copy.objects[0]->SetAnim(5); // reported to the copy only
    EXPECT_EQ(copy.errors.errorMessages.size(), 2u);
    EXPECT_EQ(scene.errors.errorMessages.size(), 1u);
}
} // namespace

TEST(RuntimeSceneCopy, CopiesTheWholeStateAndItsInstancesAsObjectsOfItsOwn)
{
    Game game;
    GameMedia media;
    RuntimeScene scene(nullptr, &game);
    scene.name = "Level";
    scene.media = &media;
    scene.maxInstances = 3;
    scene.variables.variables.emplace_back("score");
    scene.timers.emplace_back("t");
    scene.timeScale = 2;
    scene.mouseX = 12;
    scene.firstLoop = false;
    scene.errors.Add("kept", "", "", -1, 1);
    auto ball = SizedObject("Ball", 4, 4);
    // Tied to the original's report, so that the copy has a link to replace.
    ball->ReportTo(&scene.errors);
    ball->SetX(7);
    scene.objects.push_back(ball);

    testing::internal::CaptureStdout();
    RuntimeScene copy(scene);
    ExpectSameState(copy, scene);
    ExpectOwnInstances(copy, scene);

    // Assignment has to do the same for a scene that already exists. The source still holds one
    // message, because the first copy's error went to the copy.
    RuntimeScene assigned(nullptr, &game);
    assigned = scene;
    ExpectSameState(assigned, scene);
    ExpectOwnInstances(assigned, scene);
    testing::internal::GetCapturedStdout();
}
