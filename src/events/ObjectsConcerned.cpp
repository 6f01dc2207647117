#include "events/ObjectsConcerned.h"

#include "model/Object.h"
#include "model/ObjectGroup.h"

#include <algorithm>

namespace
{
constexpr std::size_t typicalPickCount = 50;

bool NameIs(const std::shared_ptr<Object>& object, const std::string& name)
{
    return object->GetName() == name;
}
}

ObjectsConcerned::ObjectsConcerned(ObjList* allObjects_, std::vector<ObjectGroup>* objectGroups_)
    : allObjects(allObjects_), objectGroups(objectGroups_)
{
    objectsPicked.reserve(typicalPickCount);
}

ObjectsConcerned::ObjectsConcerned(const ObjectsConcerned& other)
    : alreadyConcernedObjects(other.alreadyConcernedObjects), allObjects(other.allObjects),
      objectGroups(other.objectGroups)
{
    objectsPicked.reserve(std::max(typicalPickCount, other.objectsPicked.size()));
    objectsPicked = other.objectsPicked;
}

bool ObjectsConcerned::IsConcerned(const std::string& name) const
{
    return std::binary_search(alreadyConcernedObjects.begin(), alreadyConcernedObjects.end(), name);
}

void ObjectsConcerned::MarkConcerned(const std::string& name)
{
    auto place = std::lower_bound(alreadyConcernedObjects.begin(), alreadyConcernedObjects.end(), name);
    if (place == alreadyConcernedObjects.end() || *place != name)
        alreadyConcernedObjects.insert(place, name);
}

void ObjectsConcerned::PickOnlyObjects(const std::string& name, bool groupAlreadyConcerned, bool forceAll, bool remove,
                                       ObjList& result)
{
    const bool fromAll = forceAll || (!groupAlreadyConcerned && !IsConcerned(name));
    if (fromAll)
    {
        for (const auto& object : *allObjects)
            if (NameIs(object, name))
            {
                result.push_back(object);
                if (!remove)
                    objectsPicked.push_back(object);
            }
    }
    else
    {
        for (const auto& object : objectsPicked)
            if (NameIs(object, name))
                result.push_back(object);
        if (remove)
            objectsPicked.erase(std::remove_if(objectsPicked.begin(), objectsPicked.end(),
                                               [&](const auto& object) { return NameIs(object, name); }),
                                objectsPicked.end());
    }
    MarkConcerned(name);
}

ObjList ObjectsConcerned::PickNameAndGroups(const std::string& name, bool forceAll, bool remove)
{
    ObjList result;
    for (const ObjectGroup& group : *objectGroups)
    {
        if (group.name != name)
            continue;
        const bool memberConcerned = std::any_of(group.objects.begin(), group.objects.end(),
                                                 [&](const std::string& member) { return IsConcerned(member); });
        for (const std::string& member : group.objects)
            PickOnlyObjects(member, memberConcerned, forceAll, remove, result);
    }
    PickOnlyObjects(name, false, forceAll, remove, result);
    return result;
}

ObjList ObjectsConcerned::Pick(const std::string& name, bool forceAll)
{
    return PickNameAndGroups(name, forceAll, false);
}

ObjList ObjectsConcerned::PickAndRemove(const std::string& name, bool forceAll)
{
    return PickNameAndGroups(name, forceAll, true);
}

int Picker::PickOneObject(const ObjList& objects, const std::string& name)
{
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (NameIs(objects[i], name))
            return static_cast<int>(i);
    return -1;
}
