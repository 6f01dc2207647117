#include "events/PickedObjects.h"
#include "runtime/RuntimeFixtures.h"

#include <gtest/gtest.h>

namespace
{
// A scene holding a, then two instances named B; `picked` holds a, then the Bs added lazily.
class PickedObjectsTest : public testing::Test
{
protected:
    PickedObjectsTest()
    {
        for (const auto& instance : {a, b1, b2})
            scene.push_back(instance);
    }

    std::shared_ptr<RuntimeObject> a = NewInstance("A");
    std::shared_ptr<RuntimeObject> b1 = NewInstance("B");
    std::shared_ptr<RuntimeObject> b2 = NewInstance("B");
    SceneObjects scene;
    PickedObjects picked{a};
};

// Lazy picks, then an edit: the edit sees every pick, and what follows comes after them.
TEST_F(PickedObjectsTest, EditsMadeWhilePicksArePendingSeeTheWholeList)
{
    picked.AppendNamed(scene, ObjectName("B"));
    ObjList taken;
    picked.TakeNamed(ObjectName("B"), false, taken);
    EXPECT_EQ(taken, (ObjList{b1, b2}));
    picked.TakeNamed(ObjectName("A"), true, taken);
    EXPECT_EQ(taken, (ObjList{b1, b2, a}));
    EXPECT_EQ(picked, (ObjList{b1, b2}));

    picked.AppendNamed(scene, ObjectName("A"));
    picked.append({b2});
    EXPECT_EQ(picked, (ObjList{b1, b2, a, b2}));
}

// The shared pointers a reader of the whole list gets are the instances' own, made again after a
// change; an instance in no list is kept alive by the picks alone.
TEST_F(PickedObjectsTest, ReadersGetTheInstancesOwnPointersAndLoneInstancesStayAlive)
{
    picked.AppendNamed(scene, ObjectName("B"));
    const ObjList& whole = picked;
    EXPECT_EQ(whole, (ObjList{a, b1, b2}));
    EXPECT_EQ(whole[1].use_count(), b1.use_count());

    std::weak_ptr<RuntimeObject> lone;
    {
        auto instance = NewInstance("C");
        lone = instance;
        picked.push_back(instance);
    }
    ASSERT_FALSE(lone.expired());
    EXPECT_EQ(picked.FirstNamed(ObjectName("C")), lone.lock());
    EXPECT_EQ(picked.size(), 4u);
    picked.clear();
    EXPECT_TRUE(lone.expired());
}

TEST_F(PickedObjectsTest, CapacityCountsThePendingPicks)
{
    picked.AppendNamed(scene, ObjectName("B"));
    const std::size_t capacity = picked.capacity();
    EXPECT_GE(capacity, 3u);
    picked.AppendNamed(scene, ObjectName("B"));
    picked.reserve(2);
    EXPECT_EQ(picked, (ObjList{a, b1, b2, b1, b2}));
}
} // namespace
