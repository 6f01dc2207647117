#ifndef ORVANE_EVENTS_OBJECTSCONCERNED_H
#define ORVANE_EVENTS_OBJECTSCONCERNED_H

#include "events/PickedObjects.h"

#include <memory>
#include <string>
#include <vector>

class Object;
class RuntimeObject;
class ObjectGroup;

// The objects an event has picked so far. A name is "concerned" once any pick has looked it up:
// from then on, within the event and its sub-events, local instructions take that name's instances
// from the picked list instead of from all objects of the scene.
class ObjectsConcerned
{
public:
    ObjectsConcerned(const ObjList* allObjects, std::vector<ObjectGroup>* objectGroups);
    // Over a scene's instances: the instances of a name are found without going through the others.
    ObjectsConcerned(const SceneObjects* sceneObjects, std::vector<ObjectGroup>* objectGroups);
    // A copy keeps room for as many picks as a new record. Assigning a record reuses the room
    // the target already has, so events reset their working record without allocating.
    ObjectsConcerned(const ObjectsConcerned& other);
    ObjectsConcerned& operator=(const ObjectsConcerned& other) = default;
    virtual ~ObjectsConcerned() = default;

    // What actions and expressions use: groups expanded, the instances returned stay (or are put)
    // in the picked list.
    ObjList Pick(const std::string& name, bool forceAll);
    // What Pick returns, shared: a name of a scene's objects taken whole gives the scene's list of
    // its instances, not a copy (object actions read it over thousands of instances each frame).
    std::shared_ptr<const ObjList> PickShared(const std::string& name, bool forceAll);
    // What conditions and loops use: groups expanded, the instances returned leave the picked list.
    ObjList PickAndRemove(const std::string& name, bool forceAll);
    // What PickAndRemove returns, shared as PickShared shares it.
    std::shared_ptr<const ObjList> PickAndRemoveShared(const std::string& name, bool forceAll);
    // One object name, no group expansion; appends what it finds to result.
    void PickOnlyObjects(const std::string& name, bool groupAlreadyConcerned, bool forceAll, bool remove,
                         ObjList& result);

    // What an object call in an expression does: Pick(name, false), then the instance the call is
    // made on among those returned (object1 when there, else object2, else the first); none when
    // none is returned. It makes no list.
    std::shared_ptr<RuntimeObject> PickForCall(const std::string& name, const std::shared_ptr<RuntimeObject>& object1,
                                               const std::shared_ptr<RuntimeObject>& object2);
    // Whether PickForCall(name, object, ...) is the object because an object action is acting on
    // it: answered without a search, nor a copy of the pointer.
    bool ActsOn(const std::string& name, const std::shared_ptr<RuntimeObject>& object) const
    {
        return object && object.get() == acting && object->GetName() == name && PicksWithoutLists(name);
    }
    // Pick(name, false).size(), without making the list.
    std::size_t PickCount(const std::string& name);

    bool IsConcerned(const std::string& name) const;
    void MarkConcerned(const std::string& name);

    // The instance an object action is acting on, picked by it under its name: an object call of
    // that name made for it needs no search of the picked list. None outside object actions.
    const RuntimeObject* acting = nullptr;

    PickedObjects objectsPicked;
    // Sorted, without duplicates. Names are short, so copying the record per event stays cheap.
    std::vector<std::string> alreadyConcernedObjects;
    const ObjList* allObjects;
    const SceneObjects* sceneObjects = nullptr; // none over a plain list
    std::vector<ObjectGroup>* objectGroups;

private:
    ObjList PickNameAndGroups(const std::string& name, bool forceAll, bool remove);
    // Where instances of the name are looked for when taken from the scene.
    const ObjList& Candidates(const std::string& name) const;
    // Whether picking the name can skip making lists: over a scene, a name that is no group.
    bool PicksWithoutLists(const std::string& name) const { return sceneObjects && !name.empty() && !NamesGroup(name); }
    bool NamesGroup(const std::string& name) const { return !objectGroups->empty() && AnyGroupNamed(name); }
    bool AnyGroupNamed(const std::string& name) const;
    // The first time, the instances of the name join the picked ones.
    void ConcernWhole(const std::string& name);
};

namespace Picker
{
// Index of the first object model named exactly name, or -1.
int PickOneObject(const std::vector<std::shared_ptr<Object>>& models, const std::string& name);
} // namespace Picker

#endif
