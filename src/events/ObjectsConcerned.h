#ifndef ORVANE_EVENTS_OBJECTSCONCERNED_H
#define ORVANE_EVENTS_OBJECTSCONCERNED_H

#include <memory>
#include <string>
#include <vector>

class Object;
class ObjectGroup;

using ObjList = std::vector<std::shared_ptr<Object>>;

// The objects an event has picked so far. A name is "concerned" once any pick has looked it up:
// from then on, within the event and its sub-events, local instructions take that name's instances
// from the picked list instead of from all objects of the scene.
class ObjectsConcerned
{
public:
    ObjectsConcerned(ObjList* allObjects, std::vector<ObjectGroup>* objectGroups);
    // A copy keeps room for as many picks as a new record. Assigning a record reuses the room
    // the target already has, so events reset their working record without allocating.
    ObjectsConcerned(const ObjectsConcerned& other);
    ObjectsConcerned& operator=(const ObjectsConcerned& other) = default;
    virtual ~ObjectsConcerned() = default;

    // What actions and expressions use: groups expanded, the instances returned stay (or are put)
    // in the picked list.
    ObjList Pick(const std::string& name, bool forceAll);
    // What conditions and loops use: groups expanded, the instances returned leave the picked list.
    ObjList PickAndRemove(const std::string& name, bool forceAll);
    // One object name, no group expansion; appends what it finds to result.
    void PickOnlyObjects(const std::string& name, bool groupAlreadyConcerned, bool forceAll, bool remove,
                         ObjList& result);

    bool IsConcerned(const std::string& name) const;
    void MarkConcerned(const std::string& name);

    ObjList objectsPicked;
    // Sorted, without duplicates. Names are short, so copying the record per event stays cheap.
    std::vector<std::string> alreadyConcernedObjects;
    ObjList* allObjects;
    std::vector<ObjectGroup>* objectGroups;

private:
    ObjList PickNameAndGroups(const std::string& name, bool forceAll, bool remove);
};

namespace Picker
{
// Index of the first object named exactly name, or -1.
int PickOneObject(const ObjList& objects, const std::string& name);
}

#endif
