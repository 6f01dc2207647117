#include "runtime/SceneObjects.h"

#include "RuntimeFixtures.h"

#include <gtest/gtest.h>

#include <memory>

// An instance belongs to its list until it is removed or the list ends: renaming it afterwards
// concerns no list, and costs none a pass.
TEST(SceneObjects, InstancesLeaveTheirListWhenRemovedOrWhenTheListEnds)
{
    const auto kept = NewInstance("Kept");
    const auto deleted = NewInstance("Deleted");
    {
        SceneObjects objects;
        objects.push_back(kept);
        objects.push_back(deleted);
        EXPECT_TRUE(objects.JoinedBy(*deleted, objects.Now()));

        deleted->SetName("");
        objects.RemoveDeleted();
        EXPECT_EQ(objects.List(), ObjList{kept});
        EXPECT_EQ(deleted->JoinedList(), nullptr);
        EXPECT_FALSE(objects.JoinedBy(*deleted, objects.Now()));

        deleted->SetName("Again");
        const std::uint64_t version = objects.Version();
        objects.RemoveDeleted();
        EXPECT_EQ(objects.Version(), version);
    }
    EXPECT_EQ(kept->JoinedList(), nullptr);
    kept->SetName("");
    EXPECT_EQ(kept->GetName(), "");
}

// A copy of an instance, as a scene copy makes, belongs to no list until it joins one.
TEST(SceneObjects, ACopyJoinsNoListWithItsInstance)
{
    SceneObjects objects;
    const auto instance = NewInstance("Ball");
    objects.push_back(instance);
    const RuntimeObject copy(*instance);
    EXPECT_EQ(copy.JoinedList(), nullptr);
    EXPECT_FALSE(objects.JoinedBy(copy, objects.Now()));
}
