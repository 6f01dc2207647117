/*
 * Keeps the record of the instances an event has picked and answers requests for a name from it.
 * The first request takes the name's instances from the scene and marks it concerned; later ones
 * read the picked list, unless all are forced. PickNameAndGroups is the general way: it expands
 * groups and calls PickOnlyObjects for each name. PickShared, PickAndRemoveInPlace, PickForCall
 * and PickCount take shortcuts for a name that is no group, and these must follow the same rules
 * for picks and marks as the general way.
 */
#include "events/ObjectsConcerned.h"

#include "model/Object.h"
#include "model/ObjectGroup.h"

#include <algorithm>
#include <set>
#include <utility>

namespace
{
constexpr std::size_t typicalPickCount = 50;

// Needed even on the scene's list of a name, which can still hold instances that no longer bear
// it.
bool NameIs(const std::shared_ptr<RuntimeObject>& object, ObjectName name)
{
    return object->GetObjectName() == name;
}
} // namespace

ObjList TakenObjects::List() const
{
    // The copied pointers keep the instances alive and no longer depend on the scene's list.
    ObjList list;
    ForEach([&](const std::shared_ptr<RuntimeObject>& instance) { list.push_back(instance); });
    return list;
}

ObjectsConcerned::ObjectsConcerned(const ObjList* allObjects_, std::vector<ObjectGroup>* objectGroups_)
    : allObjects(allObjects_), objectGroups(objectGroups_)
{
    objectsPicked.reserve(typicalPickCount);
}

ObjectsConcerned::ObjectsConcerned(const SceneObjects* sceneObjects_, std::vector<ObjectGroup>* objectGroups_)
    : ObjectsConcerned(&sceneObjects_->List(), objectGroups_)
{
    // Set in the body because a delegating constructor can initialise no member itself.
    sceneObjects = sceneObjects_;
}

// The acting object is not copied, so a copy starts without one; assignment does take it over.
ObjectsConcerned::ObjectsConcerned(const ObjectsConcerned& other)
    : alreadyConcernedObjects(other.alreadyConcernedObjects), allObjects(other.allObjects),
      sceneObjects(other.sceneObjects), objectGroups(other.objectGroups)
{
    objectsPicked.reserve(std::max(typicalPickCount, other.objectsPicked.size()));
    objectsPicked = other.objectsPicked;
}

void ObjectsConcerned::PickOnlyObjects(ObjectName name, bool groupAlreadyConcerned, bool forceAll, bool remove,
                                       ObjList& result)
{
    // A member of a group follows the group: if Orc is concerned and Bat is not, picking their
    // group takes Bat from the picked list, which gives none, instead of every bat of the scene.
    const bool fromAll = forceAll || (!groupAlreadyConcerned && !IsConcerned(name));
    if (fromAll)
    {
        // The result may already hold instances of earlier group members; only those from here on
        // are new to the picks.
        const std::size_t first = result.size();
        const ObjList& candidates = Candidates(name);
        result.reserve(first + candidates.size());
        for (const auto& object : candidates)
            if (NameIs(object, name))
                result.push_back(object);
        // Over a scene, the picked list holds them as one run of the name's instances: an object
        // call then finds its instance among them without searching the list.
        if (!remove && sceneObjects && !name.empty())
            objectsPicked.AppendNamed(*sceneObjects, name);
        else if (!remove)
            for (std::size_t i = first; i < result.size(); ++i)
                objectsPicked.push_back(result[i]);
    }
    else
        objectsPicked.TakeNamed(name, remove, result);
    // Marked even when nothing was found, so that the next pick does not start again from the
    // whole scene.
    MarkConcerned(name);
}

ObjList ObjectsConcerned::PickNameAndGroups(ObjectName name, bool forceAll, bool remove)
{
    // Each group of the name is asked whether a member was concerned before any of them picks, and
    // a name listed again (by another group of that name, or the group's own name) is picked once,
    // where it first comes: groups that repeat a name add nothing to what it picks.
    std::vector<std::pair<const ObjectGroup*, bool>> named;
    for (const ObjectGroup& group : *objectGroups)
        if (group.name == name.Text())
            named.emplace_back(&group, std::any_of(group.objects.begin(), group.objects.end(),
                                                   [&](const std::string& member) { return IsConcerned(member); }));
    ObjList result;
    std::set<ObjectName> picked;
    for (const auto& [group, memberConcerned] : named)
        for (const std::string& memberText : group->objects)
        {
            const ObjectName member(memberText);
            if (picked.insert(member).second)
                PickOnlyObjects(member, memberConcerned, forceAll, remove, result);
        }
    // For a plain object name this is the only pick. Its own concern is tested inside, hence the
    // false.
    if (picked.count(name) == 0)
        PickOnlyObjects(name, false, forceAll, remove, result);
    return result;
}

ObjList ObjectsConcerned::Pick(ObjectName name, bool forceAll)
{
    return PickNameAndGroups(name, forceAll, false);
}

std::shared_ptr<const ObjList> ObjectsConcerned::PickShared(ObjectName name, bool forceAll)
{
    // The scene's list can stand for the result only when the name is taken whole: once concerned,
    // perhaps 2 of 10 instances are left, and they need their own list.
    if (!PicksWithoutLists(name) || (!forceAll && IsConcerned(name)))
        return std::make_shared<const ObjList>(Pick(name, forceAll));
    // As PickOnlyObjects takes a name from the scene.
    objectsPicked.AppendNamed(*sceneObjects, name);
    MarkConcerned(name);
    return sceneObjects->NamedNow(name);
}

TakenObjects ObjectsConcerned::PickAndRemoveInPlace(ObjectName name, bool forceAll)
{
    if (!PicksWithoutLists(name) || (!forceAll && IsConcerned(name)))
        return TakenObjects(PickAndRemove(name, forceAll));
    // As PickOnlyObjects takes a name from the scene: nothing of the picked list goes.
    MarkConcerned(name);
    // The result points into the scene's list, which must outlive it; the name goes along so that
    // ForEach can skip instances that no longer bear it.
    return TakenObjects(sceneObjects->Named(name), name);
}

ObjList ObjectsConcerned::PickAndRemove(ObjectName name, bool forceAll)
{
    return PickNameAndGroups(name, forceAll, true);
}

const ObjList& ObjectsConcerned::Candidates(ObjectName name) const
{
    // Deleted instances stay filed under their former name: "" needs the scene's whole list.
    return sceneObjects && !name.empty() ? sceneObjects->Named(name) : *allObjects;
}

bool ObjectsConcerned::AnyGroupNamed(ObjectName name) const
{
    return std::any_of(objectGroups->begin(), objectGroups->end(),
                       [&](const ObjectGroup& group) { return group.name == name.Text(); });
}

void ObjectsConcerned::ConcernWhole(ObjectName name)
{
    // Needs a scene: both callers have checked PicksWithoutLists first.
    objectsPicked.AppendNamed(*sceneObjects, name);
    MarkConcerned(name);
}

std::shared_ptr<RuntimeObject> ObjectsConcerned::PickForCall(ObjectName name,
                                                             const std::shared_ptr<RuntimeObject>& object1,
                                                             const std::shared_ptr<RuntimeObject>& object2)
{
    if (!PicksWithoutLists(name))
    {
        const ObjList picked = Pick(name, false);
        if (picked.empty())
            return nullptr;
        for (const auto* preferred : {&object1, &object2})
            if (*preferred && std::find(picked.begin(), picked.end(), *preferred) != picked.end())
                return *preferred;
        return picked.front();
    }
    if (ActsOn(name, object1))
        return object1;
    if (!IsConcerned(name))
    {
        // All the instances of the name are returned, whatever was picked before.
        ConcernWhole(name);
        const std::uint64_t now = sceneObjects->Now();
        // Bearing the name does not prove that a context object is among the scene's instances,
        // hence the JoinedBy test where the general way searches the list.
        for (const auto* preferred : {&object1, &object2})
            if (*preferred && NameIs(*preferred, name) && sceneObjects->JoinedBy(**preferred, now))
                return *preferred;
        for (const auto& instance : sceneObjects->Named(name))
            if (NameIs(instance, name))
                return instance;
        return nullptr;
    }
    // Only what is still picked counts: an object1 that a condition has dropped is passed over for
    // object2, then for the first one left.
    for (const auto* preferred : {&object1, &object2})
        if (objectsPicked.Holds(name, preferred->get()))
            return *preferred;
    return objectsPicked.FirstNamed(name);
}

std::size_t ObjectsConcerned::PickCount(ObjectName name)
{
    if (!PicksWithoutLists(name))
        return Pick(name, false).size();
    if (!IsConcerned(name))
    {
        ConcernWhole(name);
        const ObjList& named = sceneObjects->Named(name);
        // Counted one by one, as the list's size may be too large: 10 filed, one of them deleted,
        // gives 9.
        return static_cast<std::size_t>(
            std::count_if(named.begin(), named.end(), [&](const auto& instance) { return NameIs(instance, name); }));
    }
    return objectsPicked.CountNamed(name);
}

int Picker::PickOneObject(const std::vector<std::shared_ptr<Object>>& models, const std::string& name)
{
    for (std::size_t i = 0; i < models.size(); ++i)
        if (models[i]->GetName() == name)
            return static_cast<int>(i);
    return -1;
}
