#ifndef ORVANE_EVENTS_PICKEDOBJECTS_H
#define ORVANE_EVENTS_PICKEDOBJECTS_H

#include "runtime/SceneObjects.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// The instances an event has picked, in the order they were added, the same instance possibly
// more than once. Picking every instance of a name out of a scene adds a reference to the scene's
// list of that name instead of copying it: the copy is made only when the list is read as a whole
// (iterated, indexed, measured), so that an object call reads its instance at a cost that does not
// grow with the scene.
//
// Picks are held by address: an instance of a scene's list stays in it until the events of the
// frame have run (deleting one only empties its name; the scene removes it afterwards), and every
// record lives within them. An instance in no list is kept alive here. Copying, resetting and
// adding to a record therefore count no references; the shared pointers are made only for the
// readers of the whole list.
class PickedObjects
{
public:
    using value_type = std::shared_ptr<RuntimeObject>;
    using const_iterator = ObjList::const_iterator;

    PickedObjects() = default;
    PickedObjects(const PickedObjects& other) = default;
    // Reuses the room this list has. Inline: events reset their picks to their parent's before
    // each one, and the parent's are most often none.
    PickedObjects& operator=(const PickedObjects& other)
    {
        if (other.list.empty() && other.later.empty() && other.kept.empty())
            clear();
        else
            CopyFrom(other);
        return *this;
    }
    PickedObjects(std::initializer_list<value_type> instances) { *this = instances; }
    PickedObjects& operator=(std::initializer_list<value_type> instances);

    void push_back(const value_type& instance)
    {
        if (!instance->JoinedList())
            kept.push_back(instance);
        list.push_back(instance.get());
        whole.valid = false;
    }
    void append(const ObjList& instances);
    // Every instance of that name the scene holds now, added without copying.
    void AppendNamed(const SceneObjects& scene, ObjectName name);

    // Whether that instance is among the picked ones under that name, and the first of them.
    bool Holds(ObjectName name, const RuntimeObject* instance) const;
    value_type FirstNamed(ObjectName name) const;
    std::size_t CountNamed(ObjectName name) const;
    // Appends the picked instances of that name to `result`, in order; with `remove`, they leave
    // the list.
    void TakeNamed(ObjectName name, bool remove, ObjList& result);

    // Reading the list as a whole makes the copies first.
    operator const ObjList&() const;
    const_iterator begin() const;
    const_iterator end() const;
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    const value_type& operator[](std::size_t i) const;
    // The room of the list of addresses, reused when a record is assigned.
    RuntimeObject* const* data() const;
    void clear()
    {
        list.clear();
        later.clear();
        if (!kept.empty())
            kept.clear();
        whole.valid = false;
    }
    void reserve(std::size_t count);
    std::size_t capacity() const;

    friend bool operator==(const PickedObjects& picked, const ObjList& instances);

private:
    // All instances of `name` in a scene's list of that name that had joined it at `moment` and
    // were named so then; they go before the explicit entry `at`.
    struct NamedRun
    {
        std::size_t at;
        const SceneObjects* scene;
        const ObjList* named;
        ObjectName name;
        std::uint64_t moment;

        bool Held(const RuntimeObject& instance) const;
        bool HeldUnderName(const RuntimeObject& instance) const;
    };

    // Calls visit(instance) for every picked instance named `name`, in order, until it returns
    // false; false when stopped.
    template <class Visit> bool VisitNamed(ObjectName name, Visit visit) const;
    void Materialize() const;
    void CopyFrom(const PickedObjects& other);
    static value_type Shared(RuntimeObject* instance) { return instance->shared_from_this(); }

    // The shared pointers of the whole list, made when it is read so; a copy of a record starts
    // without them.
    struct Whole
    {
        Whole() = default;
        Whole(const Whole&) {}
        Whole& operator=(const Whole&) = delete;
        ObjList list;
        bool valid = false;
    };

    mutable std::vector<RuntimeObject*> list;
    mutable std::vector<NamedRun> later;
    ObjList kept; // the instances in no list, kept alive
    mutable Whole whole;
};

bool operator!=(const PickedObjects& picked, const ObjList& instances);

#endif
