#ifndef ORVANE_EVENTS_OBJECTSCONCERNED_H
#define ORVANE_EVENTS_OBJECTSCONCERNED_H

#include "events/PickedObjects.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class Object;
class RuntimeObject;
class ObjectGroup;

// The instances a condition takes out of the picks: a list of their own, or those named so in the
// scene's list of the name, read where they stand. A condition adds and renames no instance, so
// that list stays as it is while the condition reads it.
class TakenObjects
{
public:
    explicit TakenObjects(ObjList own_) : own(std::move(own_)) {}
    TakenObjects(const ObjList& filed_, ObjectName name_) : filed(&filed_), name(name_) {}

    // visit(instance) for each, in order.
    template <class Visit> void ForEach(Visit visit) const
    {
        if (!filed)
        {
            for (const auto& instance : own)
                visit(instance);
            return;
        }
        for (const auto& instance : *filed)
            if (instance->GetObjectName() == name)
                visit(instance);
    }
    ObjList List() const;

private:
    ObjList own;
    const ObjList* filed = nullptr;
    ObjectName name;
};

// The objects an event has picked so far. A name is "concerned" once any pick has looked it up:
// from then on, within the event and its sub-events, local instructions take that name's instances
// from the picked list instead of from all objects of the scene.
//
// Names are taken as ObjectName (instructions bind theirs once); the overloads taking a text
// intern it first.
class ObjectsConcerned
{
public:
    ObjectsConcerned(const ObjList* allObjects, std::vector<ObjectGroup>* objectGroups);
    // Over a scene's instances: the instances of a name are found without going through the others.
    ObjectsConcerned(const SceneObjects* sceneObjects, std::vector<ObjectGroup>* objectGroups);
    // A copy keeps room for as many picks as a new record. Assigning a record reuses the room
    // the target already has, so events reset their working record without allocating; inline,
    // as they do it before each event.
    ObjectsConcerned(const ObjectsConcerned& other);
    ObjectsConcerned& operator=(const ObjectsConcerned& other)
    {
        if (this == &other)
            return *this;
        acting = other.acting;
        objectsPicked = other.objectsPicked;
        if (other.alreadyConcernedObjects.empty())
            alreadyConcernedObjects.clear();
        else
            alreadyConcernedObjects = other.alreadyConcernedObjects;
        allObjects = other.allObjects;
        sceneObjects = other.sceneObjects;
        objectGroups = other.objectGroups;
        return *this;
    }
    virtual ~ObjectsConcerned() = default;

    // What actions and expressions use: groups expanded, the instances returned stay (or are put)
    // in the picked list.
    ObjList Pick(ObjectName name, bool forceAll);
    ObjList Pick(const std::string& name, bool forceAll) { return Pick(ObjectName(name), forceAll); }
    // What Pick returns, shared: a name of a scene's objects taken whole gives the scene's list of
    // its instances, not a copy (object actions read it over thousands of instances each frame).
    std::shared_ptr<const ObjList> PickShared(ObjectName name, bool forceAll);
    std::shared_ptr<const ObjList> PickShared(const std::string& name, bool forceAll)
    {
        return PickShared(ObjectName(name), forceAll);
    }
    // What conditions and loops use: groups expanded, the instances returned leave the picked list.
    ObjList PickAndRemove(ObjectName name, bool forceAll);
    ObjList PickAndRemove(const std::string& name, bool forceAll) { return PickAndRemove(ObjectName(name), forceAll); }
    // What PickAndRemove returns, read in place: a name of a scene's objects taken whole is read
    // in the scene's list of the name (object conditions run by the hundred each frame).
    TakenObjects PickAndRemoveInPlace(ObjectName name, bool forceAll);
    TakenObjects PickAndRemoveInPlace(const std::string& name, bool forceAll)
    {
        return PickAndRemoveInPlace(ObjectName(name), forceAll);
    }
    // One object name, no group expansion; appends what it finds to result.
    void PickOnlyObjects(ObjectName name, bool groupAlreadyConcerned, bool forceAll, bool remove, ObjList& result);

    // What an object call in an expression does: Pick(name, false), then the instance the call is
    // made on among those returned (object1 when there, else object2, else the first); none when
    // none is returned. It makes no list.
    std::shared_ptr<RuntimeObject> PickForCall(ObjectName name, const std::shared_ptr<RuntimeObject>& object1,
                                               const std::shared_ptr<RuntimeObject>& object2);
    std::shared_ptr<RuntimeObject> PickForCall(const std::string& name, const std::shared_ptr<RuntimeObject>& object1,
                                               const std::shared_ptr<RuntimeObject>& object2)
    {
        return PickForCall(ObjectName(name), object1, object2);
    }
    // Whether PickForCall(name, object, ...) is the object because an object action is acting on
    // it: answered without a search, nor a copy of the pointer.
    bool ActsOn(ObjectName name, const std::shared_ptr<RuntimeObject>& object) const
    {
        return object && object.get() == acting && object->GetObjectName() == name && PicksWithoutLists(name);
    }
    // Pick(name, false).size(), without making the list.
    std::size_t PickCount(ObjectName name);
    std::size_t PickCount(const std::string& name) { return PickCount(ObjectName(name)); }

    // Inline: every pick asks, and most events concern a name or two.
    bool IsConcerned(ObjectName name) const
    {
        return !alreadyConcernedObjects.empty() &&
               std::binary_search(alreadyConcernedObjects.begin(), alreadyConcernedObjects.end(), name);
    }
    bool IsConcerned(const std::string& name) const { return IsConcerned(ObjectName(name)); }
    void MarkConcerned(ObjectName name)
    {
        const auto place = std::lower_bound(alreadyConcernedObjects.begin(), alreadyConcernedObjects.end(), name);
        if (place == alreadyConcernedObjects.end())
            alreadyConcernedObjects.push_back(name);
        else if (*place != name)
            alreadyConcernedObjects.insert(place, name);
    }
    void MarkConcerned(const std::string& name) { MarkConcerned(ObjectName(name)); }

    // The instance an object action is acting on, picked by it under its name: an object call of
    // that name made for it needs no search of the picked list. None outside object actions.
    const RuntimeObject* acting = nullptr;

    PickedObjects objectsPicked;
    // Sorted, without duplicates; numbers, so copying the record per event stays cheap.
    std::vector<ObjectName> alreadyConcernedObjects;
    const ObjList* allObjects;
    const SceneObjects* sceneObjects = nullptr; // none over a plain list
    std::vector<ObjectGroup>* objectGroups;

private:
    ObjList PickNameAndGroups(ObjectName name, bool forceAll, bool remove);
    // Where instances of the name are looked for when taken from the scene.
    const ObjList& Candidates(ObjectName name) const;
    // Whether picking the name can skip making lists: over a scene, a name that is no group.
    bool PicksWithoutLists(ObjectName name) const { return sceneObjects && !name.empty() && !NamesGroup(name); }
    bool NamesGroup(ObjectName name) const { return !objectGroups->empty() && AnyGroupNamed(name); }
    bool AnyGroupNamed(ObjectName name) const;
    // The first time, the instances of the name join the picked ones.
    void ConcernWhole(ObjectName name);
};

namespace Picker
{
// Index of the first object model named exactly name, or -1.
int PickOneObject(const std::vector<std::shared_ptr<Object>>& models, const std::string& name);
} // namespace Picker

#endif
