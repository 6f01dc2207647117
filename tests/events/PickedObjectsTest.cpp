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

// Iterators taken from the whole list, then lazy picks, then the edit: the edit sees every pick.
TEST_F(PickedObjectsTest, EditsMadeWhilePicksArePendingSeeTheWholeList)
{
    const auto first = picked.begin();
    picked.AppendNamed(scene, "B");
    picked.erase(first, first + 1);
    EXPECT_EQ(picked, (ObjList{b1, b2}));

    const auto end = picked.end();
    picked.AppendNamed(scene, "A");
    const ObjList more{b2};
    picked.insert(end, more.begin(), more.end());
    EXPECT_EQ(picked, (ObjList{b1, b2, b2, a}));
}

TEST_F(PickedObjectsTest, CapacityCountsThePendingPicks)
{
    picked.AppendNamed(scene, "B");
    const std::size_t capacity = picked.capacity();
    EXPECT_GE(capacity, 3u);
    picked.AppendNamed(scene, "B");
    picked.reserve(2);
    EXPECT_EQ(picked, (ObjList{a, b1, b2, b1, b2}));
}
} // namespace
