// Picking over a scene's instances, which finds a name's instances through the scene's lists per
// name, must answer exactly as picking over the plain list of instances, which scans it, whatever
// happens in between: instances created, duplicated and deleted during the frame, sub-events
// working on copies, frames ending, and the scene loaded again.
#include "events/ObjectsConcerned.h"
#include "model/Object.h"
#include "model/ObjectGroup.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/SceneObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
const std::vector<std::string> names = {"A", "B", "C", "G", ""};

class PickingIndex : public testing::Test
{
protected:
    PickingIndex()
    {
        ObjectGroup group;
        group.name = "G";
        group.objects = {"A", "C"};
        groups.push_back(group);
        Load(12);
    }

    // A scene freshly loaded with `count` instances; both records start afresh.
    void Load(int count)
    {
        ObjList instances;
        for (int i = 0; i < count; ++i)
            instances.push_back(NewInstance(names[Random(3)]));
        scene = instances;
        NewFrame();
    }

    void NewFrame()
    {
        indexed = ObjectsConcerned(&scene, &groups);
        plain = ObjectsConcerned(&scene.List(), &groups);
    }

    int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
    const std::string& AnyName() { return names[Random(static_cast<int>(names.size()))]; }
    std::shared_ptr<RuntimeObject> AnyInstance()
    {
        if (scene.empty() || Random(4) == 0)
            return nullptr;
        return scene[Random(static_cast<int>(scene.size()))];
    }

    // What the create and duplicate actions do: the instance joins the scene and the selection.
    void Join(const std::shared_ptr<RuntimeObject>& instance)
    {
        scene.push_back(instance);
        for (ObjectsConcerned* record : {&indexed, &plain})
        {
            record->objectsPicked.push_back(instance);
            record->MarkConcerned(instance->GetName());
        }
    }

    // One step of a frame, chosen at random; both records must give the same answers.
    void Step(int step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        const std::string name = AnyName();
        switch (Random(11))
        {
        case 0:
            Join(NewInstance(names[Random(3)]));
            break;
        case 1:
            if (auto original = AnyInstance(); original && !original->GetName().empty())
                Join(std::make_shared<RuntimeObject>(*original));
            break;
        case 2:
            if (auto deleted = AnyInstance())
                deleted->SetName("");
            break;
        case 3:
        {
            const auto first = AnyInstance(), second = AnyInstance();
            EXPECT_EQ(indexed.PickForCall(name, first, second), plain.PickForCall(name, first, second));
            break;
        }
        case 4:
            EXPECT_EQ(indexed.PickCount(name), plain.PickCount(name));
            break;
        case 5: // as actions pick: a list of their own, or the scene's list of the name, shared
        {
            const bool forceAll = Random(3) == 0;
            if (Random(2))
                EXPECT_EQ(indexed.Pick(name, forceAll), plain.Pick(name, forceAll));
            else
                EXPECT_EQ(*indexed.PickShared(name, forceAll), plain.Pick(name, forceAll));
            break;
        }
        case 6: // as conditions take out
        {
            const bool forceAll = Random(3) == 0;
            if (Random(2))
                EXPECT_EQ(indexed.PickAndRemove(name, forceAll), plain.PickAndRemove(name, forceAll));
            else
                EXPECT_EQ(indexed.PickAndRemoveInPlace(name, forceAll).List(), plain.PickAndRemove(name, forceAll));
            break;
        }
        case 7: // a sub-event works on a copy, and the next sibling starts again from the parent's
            if (Random(2))
            {
                indexed = ObjectsConcerned(indexed);
                plain = ObjectsConcerned(plain);
            }
            break;
        case 8:
            EXPECT_EQ(indexed.objectsPicked, static_cast<const ObjList&>(plain.objectsPicked));
            break;
        case 9:
            scene.RemoveDeleted();
            NewFrame();
            break;
        default:
            if (Random(8) == 0)
                Load(Random(20));
        }
    }

    std::mt19937 random{20261215};
    SceneObjects scene;
    std::vector<ObjectGroup> groups;
    ObjectsConcerned indexed{&scene, &groups};
    ObjectsConcerned plain{&scene.List(), &groups};
};

TEST_F(PickingIndex, AnswersAsTheScanOfAllInstancesThroughAnyMixOfChanges)
{
    for (int step = 0; step < 20000 && !HasFailure(); ++step)
        Step(step);
    EXPECT_EQ(indexed.objectsPicked, static_cast<const ObjList&>(plain.objectsPicked));
}

TEST_F(PickingIndex, KeepsEachNameInSceneOrderOnceDeletedInstancesAreRemoved)
{
    for (int step = 0; step < 2000; ++step)
    {
        Step(step);
        if (step % 100 == 99)
        {
            scene.RemoveDeleted();
            for (const std::string name : {"A", "B", "C"})
            {
                ObjList inOrder;
                for (const auto& instance : scene)
                    if (instance->GetName() == name)
                        inOrder.push_back(instance);
                EXPECT_EQ(scene.Named(name), inOrder) << name;
            }
            NewFrame();
        }
    }
}
TEST_F(PickingIndex, AnInstanceDeletedAgainStaysOutOfWhatWasPickedBetween)
{
    const auto kept = NewInstance("A"), deleted = NewInstance("A");
    scene = {kept, deleted};
    NewFrame();
    deleted->SetName("");
    indexed.Pick("A", false);
    deleted->SetName(""); // the delete action run again on an instance still pickable
    EXPECT_EQ(indexed.objectsPicked, (ObjList{kept}));
}
} // namespace
