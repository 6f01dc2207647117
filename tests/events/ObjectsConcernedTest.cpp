#include "events/ObjectsConcerned.h"
#include "model/Object.h"
#include "model/ObjectGroup.h"
#include "runtime/RuntimeFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Scene: A1 A2 B1 A3 B2 C1; group G = {A, B}; group C = {B} (a group named like an object).
class Picking : public testing::Test
{
protected:
    Picking()
    {
        for (const char* name : {"A1", "A2", "B1", "A3", "B2", "C1"})
        {
            auto object = NewInstance(std::string(1, name[0]));
            object->variables.variables.emplace_back(name); // tells instances apart in failures
            all.push_back(object);
        }
        AddGroup("G", {"A", "B"});
        AddGroup("C", {"B"});
    }

    void AddGroup(const std::string& name, const std::vector<std::string>& members)
    {
        ObjectGroup group;
        group.name = name;
        group.objects = members;
        groups.push_back(group);
    }

    // The instances' labels, in order.
    static std::string Labels(const ObjList& objects)
    {
        std::string labels;
        for (const auto& object : objects)
            labels += (labels.empty() ? "" : " ") + object->variables.variables.at(0).GetName();
        return labels;
    }

    std::shared_ptr<RuntimeObject> Instance(const std::string& label) const
    {
        return *std::find_if(all.begin(), all.end(),
                             [&](const auto& object) { return object->variables.variables.at(0).GetName() == label; });
    }

    ObjList all;
    std::vector<ObjectGroup> groups;
    ObjectsConcerned objects{&all, &groups};
};

TEST_F(Picking, FirstPickTakesAllInstancesOfTheName)
{
    EXPECT_EQ(Labels(objects.Pick("A", false)), "A1 A2 A3");
    EXPECT_EQ(Labels(objects.objectsPicked), "A1 A2 A3");
    EXPECT_TRUE(objects.IsConcerned("A"));
    EXPECT_FALSE(objects.IsConcerned("B"));
}

TEST_F(Picking, PickAndRemoveLeavesThePickedListWithoutTheName)
{
    objects.Pick("B", false);
    EXPECT_EQ(Labels(objects.PickAndRemove("A", false)), "A1 A2 A3");
    EXPECT_EQ(Labels(objects.objectsPicked), "B1 B2");
    // Once concerned, a name comes from the picked list, which holds none of it any more.
    EXPECT_EQ(Labels(objects.Pick("A", false)), "");
    EXPECT_EQ(Labels(objects.PickAndRemove("B", false)), "B1 B2");
    EXPECT_TRUE(objects.objectsPicked.empty());
}

// A condition takes the instances out and puts back those that pass: later local picks see only those.
TEST_F(Picking, ConditionNarrowsLaterPicks)
{
    for (const auto& object : objects.PickAndRemove("A", false))
        if (object != Instance("A2"))
            objects.objectsPicked.push_back(object);
    EXPECT_EQ(Labels(objects.Pick("A", false)), "A1 A3");
    EXPECT_EQ(Labels(objects.Pick("B", false)), "B1 B2"); // another name: all of its instances
}

TEST_F(Picking, ForceAllTakesEveryInstanceAndAppendsThemAgain)
{
    objects.PickAndRemove("A", false);
    objects.objectsPicked.push_back(Instance("A3"));
    EXPECT_EQ(Labels(objects.Pick("A", true)), "A1 A2 A3");
    EXPECT_EQ(Labels(objects.objectsPicked), "A3 A1 A2 A3");
    EXPECT_EQ(Labels(objects.Pick("A", false)), "A3 A1 A2 A3"); // a local pick then sees A3 twice
    EXPECT_EQ(Labels(objects.PickAndRemove("A", true)), "A1 A2 A3");
    EXPECT_EQ(Labels(objects.objectsPicked), "A3 A1 A2 A3"); // removing from all objects touches nothing picked
}

TEST_F(Picking, GroupYieldsMembersInGroupOrderThenItsOwnName)
{
    EXPECT_EQ(Labels(objects.Pick("G", false)), "A1 A2 A3 B1 B2");
    EXPECT_TRUE(objects.IsConcerned("G"));
    EXPECT_TRUE(objects.IsConcerned("A"));
    // A group named like an object: members first, then the instances of that name.
    EXPECT_EQ(Labels(objects.Pick("C", false)), "B1 B2 C1");
}

// Groups that repeat a name, and an object named like a group it belongs to: each instance is
// picked once, where its name first comes, whether the pick keeps or removes.
TEST_F(Picking, RepeatedGroupsAndTheGroupsOwnNamePickEachInstanceOnce)
{
    for (int i = 0; i < 3; ++i)
        AddGroup("R", {"A"});
    AddGroup("R", {"B", "A"});
    AddGroup("A", {"B", "A"});
    EXPECT_EQ(Labels(objects.Pick("R", false)), "A1 A2 A3 B1 B2");
    EXPECT_EQ(Labels(objects.objectsPicked), "A1 A2 A3 B1 B2");
    EXPECT_EQ(Labels(objects.PickAndRemove("R", false)), "A1 A2 A3 B1 B2");
    EXPECT_TRUE(objects.objectsPicked.empty());

    ObjectsConcerned fresh{&all, &groups};
    EXPECT_EQ(Labels(fresh.Pick("A", false)), "B1 B2 A1 A2 A3");
    EXPECT_EQ(Labels(fresh.Pick("R", true)), "A1 A2 A3 B1 B2");
    EXPECT_EQ(Labels(fresh.objectsPicked), "B1 B2 A1 A2 A3 A1 A2 A3 B1 B2"); // not local: appended again
}

// As soon as one member was concerned, every member comes from the picked list.
TEST_F(Picking, GroupAfterOneMemberWasConcernedReachesOnlyPickedInstances)
{
    objects.PickAndRemove("A", false);
    objects.objectsPicked.push_back(Instance("A2"));
    EXPECT_EQ(Labels(objects.Pick("G", false)), "A2");
    EXPECT_EQ(Labels(objects.PickAndRemove("G", false)), "A2");
    EXPECT_TRUE(objects.objectsPicked.empty());
}

TEST_F(Picking, UnknownNameGivesNothingAndIsConcerned)
{
    EXPECT_TRUE(objects.Pick("Nobody", false).empty());
    EXPECT_TRUE(objects.PickAndRemove("Nobody2", true).empty());
    EXPECT_TRUE(objects.IsConcerned("Nobody"));
    EXPECT_TRUE(objects.IsConcerned("Nobody2"));
    EXPECT_TRUE(objects.objectsPicked.empty());
}

TEST_F(Picking, NamesAreExactAndCaseSensitive)
{
    EXPECT_TRUE(objects.Pick("a", false).empty());
    EXPECT_TRUE(objects.Pick("A ", false).empty());
    EXPECT_TRUE(objects.Pick("g", false).empty());
}

TEST_F(Picking, ConcernedNamesStaySortedWithoutDuplicates)
{
    for (const char* name : {"Zeta", "A", "Mu", "A", "G", "Zeta"})
        objects.Pick(name, false);
    const std::vector<ObjectName>& concerned = objects.alreadyConcernedObjects;
    EXPECT_TRUE(std::is_sorted(concerned.begin(), concerned.end()));
    std::vector<std::string> texts;
    for (const ObjectName name : concerned)
        texts.push_back(name.Text());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "B", "G", "Mu", "Zeta"}));
}

// Copies are independent records over the same scene lists, with room for a typical event.
TEST_F(Picking, CopiesAreIndependentAndKeepRoom)
{
    objects.Pick("A", false);
    ObjectsConcerned copy(objects);
    copy.PickAndRemove("A", false);
    copy.Pick("B", false);
    EXPECT_EQ(Labels(objects.objectsPicked), "A1 A2 A3");
    EXPECT_FALSE(objects.IsConcerned("B"));
    EXPECT_EQ(copy.allObjects, &all);
    EXPECT_EQ(copy.objectGroups, &groups);
    EXPECT_GE(ObjectsConcerned(objects).objectsPicked.capacity(), 50u);

    const auto* storage = copy.objectsPicked.data();
    copy = objects; // resetting from the parent reuses the room
    EXPECT_EQ(copy.objectsPicked.data(), storage);
    EXPECT_EQ(Labels(copy.objectsPicked), "A1 A2 A3");
    EXPECT_EQ(copy.alreadyConcernedObjects, objects.alreadyConcernedObjects);
}

TEST(Picker, PickOneObjectFindsTheFirstOfExactlyThatName)
{
    const std::vector<std::shared_ptr<Object>> models = {
        std::make_shared<Object>("Ball"), std::make_shared<Object>("Wall"), std::make_shared<Object>("Ball")};
    EXPECT_EQ(Picker::PickOneObject(models, "Ball"), 0);
    EXPECT_EQ(Picker::PickOneObject(models, "Wall"), 1);
    EXPECT_EQ(Picker::PickOneObject(models, "wall"), -1);
    EXPECT_EQ(Picker::PickOneObject({}, "Ball"), -1);
}
} // namespace
