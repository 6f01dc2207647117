// The frame places an object's drawable again only when something it shows changed. Whatever
// changed, and however it was written, the drawable after the frame must be the one a full
// placing of the object as it now stands gives.
#include "runtime/RuntimeScene.h"

#include "RuntimeFixtures.h"
#include "model/Game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
struct Change
{
    std::string what;
    std::function<void(Object&)> apply;
};

// Compares the drawables property by property, so that a failure names the one left stale.
void ExpectSamePlacement(const sf::Sprite& drawn, const sf::Sprite& expected)
{
    EXPECT_EQ(drawn.getPosition(), expected.getPosition());
    EXPECT_EQ(drawn.getOrigin(), expected.getOrigin());
    EXPECT_EQ(drawn.getRotation(), expected.getRotation());
    EXPECT_EQ(drawn.getScale(), expected.getScale());
    EXPECT_EQ(drawn.getColor(), expected.getColor());
    EXPECT_EQ(drawn.getTextureRect(), expected.getTextureRect());
}

TEST(FramePlacement, AnObjectChangedByAnyMeansIsDrawnAsItNowStands)
{
    // Most cases write a field directly, without a setter and without raising needUpdate, so the
    // frame has to notice the difference by itself.
    const std::vector<Change> changes = {
        {"nothing", [](Object&) {}},
        {"X written directly", [](Object& o) { o.X += 7; }},
        {"Y written directly", [](Object& o) { o.Y -= 3; }},
        {"a lasting force", [](Object& o) { o.forces.push_back(ForceXY(40, -20, 1)); }},
        {"scale", [](Object& o) { o.scaleX = 2.5f; }},
        {"angle", [](Object& o) { o.direction = 30; }},
        {"colour written directly", [](Object& o) { o.colorG = 90; }},
        {"opacity", [](Object& o) { o.SetOpacite(70); }},
        {"sprite written directly", [](Object& o) { o.sprite = 1; }},
        {"animation written directly", [](Object& o) { o.animation = 1; }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        Game game;
        RuntimeScene scene(nullptr, &game);
        // A fixed step keeps the lasting force's movement independent of the real time between
        // frames.
        scene.frameClock.SetFixedFrameDuration(0.25f);
        auto object = SizedObject("Box", 10, 10, true);
        *object->GetAnimationToModify(0) = OneDirection({SizedSprite(10, 10), SizedSprite(6, 4)}, true);
        // The second sprite and the second animation have sizes of their own, so a drawable left
        // on the old one can be told from the right one.
        object->AddAnimation(OneDirection({SizedSprite(20, 8)}));
        object->X = 40;
        object->Y = 30;
        scene.objects.push_back(object);
        // This frame places the object once before the change. Without it, the first frame after
        // the change would have to place the object anyway and would prove nothing.
        scene.RenderAndStep(1);

        change.apply(*object);
        // The second frame covers a change that goes on, such as the force, and one that must hold
        // when nothing new was written.
        for (int frame = 0; frame < 2; ++frame)
        {
            scene.RenderAndStep(1);
            // The copy is taken after the frame, so it includes any movement the frame made.
            // Placing it in full gives the expected drawable without touching the one under test.
            Object fresh(*object);
            fresh.UpdateCurrentSprite();
            ExpectSamePlacement(object->GetCurrentSprite(), fresh.GetCurrentSprite());
        }
    }
}
} // namespace
