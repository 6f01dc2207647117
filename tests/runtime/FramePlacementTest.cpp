// The frame places an object's drawable again only when something it shows changed. Whatever
// changed, the drawable after the frame must be the one a new instance in the same state shows.
#include "runtime/RuntimeScene.h"

#include "RuntimeFixtures.h"
#include "model/Game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// One way to alter an object between two frames; the text names the case when an expectation
// fails.
struct Change
{
    std::string what;
    std::function<void(RuntimeObject&)> apply;
};

void ExpectSamePlacement(const sf::Sprite& drawn, const sf::Sprite& expected)
{
    EXPECT_EQ(drawn.getPosition(), expected.getPosition());
    EXPECT_EQ(drawn.getOrigin(), expected.getOrigin());
    EXPECT_EQ(drawn.getRotation(), expected.getRotation());
    EXPECT_EQ(drawn.getScale(), expected.getScale());
    EXPECT_EQ(drawn.getColor(), expected.getColor());
    EXPECT_EQ(drawn.getTextureRect(), expected.getTextureRect());
}

// A new instance of the model put in the state the object is in, placed from nothing.
RuntimeObject Rebuilt(const std::shared_ptr<const Object>& model, const RuntimeObject& object)
{
    // Starts from the model alone, so nothing placed earlier for the old object can carry over.
    RuntimeObject fresh(model);
    fresh.SetX(object.GetX());
    fresh.SetY(object.GetY());
    fresh.SetScaleX(object.GetScaleX());
    fresh.SetScaleY(object.GetScaleY());
    fresh.SetColor(object.GetColorR(), object.GetColorG(), object.GetColorB());
    fresh.SetOpacite(object.GetOpacite());
    // Set from the outermost choice inwards, since a sprite index has a meaning only within its
    // animation: index 1 exists in the first animation of the test below, not in the second.
    fresh.SetAnim(static_cast<int>(object.GetAnim()));
    fresh.SetDirec(object.GetDirec());
    fresh.SetSprite(object.GetSpriteIndex());
    return fresh;
}

TEST(FramePlacement, AnObjectChangedByAnyMeansIsDrawnAsItNowStands)
{
    const std::vector<Change> changes = {
        {"nothing", [](RuntimeObject&) {}},
        {"X", [](RuntimeObject& o) { o.SetX(o.GetX() + 7); }},
        {"Y", [](RuntimeObject& o) { o.SetY(o.GetY() - 3); }},
        {"a lasting force", [](RuntimeObject& o) { o.forces.push_back(ForceXY(40, -20, 1)); }},
        {"scale", [](RuntimeObject& o) { o.SetScaleX(2.5f); }},
        {"angle", [](RuntimeObject& o) { o.SetDirec(30); }},
        {"colour", [](RuntimeObject& o) { o.SetColor(255, 90, 255); }},
        {"opacity", [](RuntimeObject& o) { o.SetOpacite(70); }},
        {"sprite", [](RuntimeObject& o) { o.SetSprite(1); }},
        {"animation", [](RuntimeObject& o) { o.SetAnim(1); }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        Game game;
        RuntimeScene scene(nullptr, &game);
        // A fixed duration makes the move caused by a force the same at each run.
        scene.frameClock.SetFixedFrameDuration(0.25f);
        auto model = std::make_shared<Object>("Box");
        // The three sprites differ in size, so a drawable left on the wrong sprite can be told
        // from the right one.
        model->AddAnimation(OneDirection({SizedSprite(10, 10), SizedSprite(6, 4)}, true));
        model->AddAnimation(OneDirection({SizedSprite(20, 8)}));
        auto object = std::make_shared<RuntimeObject>(model);
        object->SetX(40);
        object->SetY(30);
        scene.objects.push_back(object);
        // This frame places the object before the change. Without it there would be no earlier
        // placement to go stale.
        scene.RenderAndStep(1);

        change.apply(*object);
        // The first frame takes in the change; the second covers a frame with nothing newly set,
        // though a lasting force goes on moving the object.
        for (int frame = 0; frame < 2; ++frame)
        {
            scene.RenderAndStep(1);
            // Built after the frame, so it copies the state the frame left, moves included.
            RuntimeObject fresh = Rebuilt(model, *object);
            ExpectSamePlacement(object->GetCurrentSprite(), fresh.GetCurrentSprite());
        }
    }
}
} // namespace
