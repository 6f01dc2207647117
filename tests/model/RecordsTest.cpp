/*
 * Checks the plain records of a scene: its defaults, its events and instructions, and groups of
 * object names. Ownership is the main concern. A scene holds its objects through shared pointers,
 * so copying has to clone them, and events nest by value, so a change deep inside a copy must not
 * reach its source. The group test covers duplicates and exact matching.
 */
#include "model/Event.h"
#include "model/ObjectGroup.h"
#include "model/Scene.h"

#include <gtest/gtest.h>

TEST(Scene, NewSceneHasOneUnnamedVisibleLayer)
{
    Scene scene;
    ASSERT_EQ(scene.initialLayers.size(), 1u);
    EXPECT_EQ(scene.initialLayers[0].name, "");
    EXPECT_TRUE(scene.initialLayers[0].visibility);
    EXPECT_EQ(scene.backgroundColorG, 125);
}

TEST(Scene, CopiesGetTheirOwnObjectModels)
{
    Scene scene;
    scene.name = "Level";
    scene.initialObjects.push_back(std::make_shared<Object>("Ball"));
    scene.initialObjectsPositions.emplace_back();
    Event event;
    event.type = "OR";
    scene.events.push_back(event);

    Scene copy(scene);
    ASSERT_EQ(copy.initialObjects.size(), 1u);
    // Different pointers prove the clone; with a shared one, renaming the copy's object would
    // rename the scene's too.
    EXPECT_NE(copy.initialObjects[0], scene.initialObjects[0]);
    copy.initialObjects[0]->SetName("Changed");
    copy.initialObjects[0]->variables.variables.emplace_back("lives");
    EXPECT_EQ(scene.initialObjects[0]->GetName(), "Ball");
    EXPECT_TRUE(scene.initialObjects[0]->variables.variables.empty());
    EXPECT_EQ(copy.name, "Level");
    EXPECT_EQ(copy.events.at(0).type, "OR");
    EXPECT_EQ(copy.initialObjectsPositions.size(), 1u);

    Scene assigned;
    assigned = scene;
    EXPECT_NE(assigned.initialObjects.at(0), scene.initialObjects[0]);
    EXPECT_EQ(assigned.initialObjects[0]->GetName(), "Ball");

    const std::shared_ptr<Object> before = scene.initialObjects[0];
    Scene& self = scene;
    scene = self;
    // Self-assignment must keep the same objects. Holding the old pointer in before keeps that
    // object alive, so a clone could not end up at its address by chance.
    EXPECT_EQ(scene.initialObjects[0], before);
}

namespace
{
// An event with `levels` levels of sub-events below it, one per level.
Event NestedEvent(int levels)
{
    Event event;
    event.conditions.emplace_back("PosX", std::vector<OVExpression>{OVExpression("Ball"), OVExpression("0")}, true);
    // Counts down to 0, so NestedEvent(3) makes a chain of four events.
    if (levels > 0)
        event.events.push_back(NestedEvent(levels - 1));
    return event;
}
} // namespace

TEST(Event, CopiesAreDeep)
{
    const Event original = NestedEvent(3);
    Event copy = original;
    Event& deepest = copy.events[0].events[0].events[0];
    deepest.conditions[0].parameters[1] = OVExpression("5");
    deepest.conditions[0].type = "PosY";

    const Event& untouched = original.events[0].events[0].events[0];
    EXPECT_EQ(untouched.conditions[0].parameters[1].GetPlainString(), "0");
    EXPECT_EQ(untouched.conditions[0].type, "PosX");
    EXPECT_EQ(deepest.conditions[0].parameters[1].GetPlainString(), "5");
}

TEST(Instruction, KeepsItsFlagsAndParametersAsGiven)
{
    const Instruction instruction("MettreX", {OVExpression("Ball"), OVExpression("=")}, false, true);
    EXPECT_FALSE(instruction.local);
    EXPECT_TRUE(instruction.inverted);
    ASSERT_EQ(instruction.parameters.size(), 2u);
    EXPECT_EQ(instruction.parameters[1].GetPlainString(), "=");

    const Instruction bare("Quit");
    EXPECT_TRUE(bare.local);
    EXPECT_FALSE(bare.inverted);
    EXPECT_TRUE(bare.parameters.empty());
    // Room for at least eight parameters is reserved even when none is given.
    EXPECT_GE(bare.parameters.capacity(), 8u);
}

TEST(ObjectGroup, NamesAreKeptOnceAndComparedExactly)
{
    ObjectGroup group;
    group.AddObject("Ball");
    group.AddObject("Ball");
    group.AddObject("ball");
    // The second Ball is ignored, while ball differs by case and is added after it.
    EXPECT_EQ(group.objects, (std::vector<std::string>{"Ball", "ball"}));
    EXPECT_TRUE(group.Find("ball"));
    EXPECT_FALSE(group.Find("BALL"));

    // One common name is enough; an empty list on either side matches nothing.
    EXPECT_TRUE(group.HasAnIdenticalValue({"Wall", "Ball"}));
    EXPECT_FALSE(group.HasAnIdenticalValue({"Wall"}));
    EXPECT_FALSE(group.HasAnIdenticalValue({}));
    EXPECT_FALSE(ObjectGroup().HasAnIdenticalValue({"Ball"}));
}
