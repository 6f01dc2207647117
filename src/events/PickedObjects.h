#ifndef ORVANE_EVENTS_PICKEDOBJECTS_H
#define ORVANE_EVENTS_PICKEDOBJECTS_H

#include "runtime/SceneObjects.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The instances an event has picked, in the order they were added, the same instance possibly
// more than once. Picking every instance of a name out of a scene adds a reference to the scene's
// list of that name instead of copying it: the copy is made only when the list is read as a whole
// (iterated, indexed, measured), so that an object call reads its instance at a cost that does not
// grow with the scene.
class PickedObjects
{
public:
    using value_type = std::shared_ptr<RuntimeObject>;
    using iterator = ObjList::iterator;
    using const_iterator = ObjList::const_iterator;

    PickedObjects() = default;
    PickedObjects(std::initializer_list<value_type> instances) : list(instances) {}
    PickedObjects& operator=(std::initializer_list<value_type> instances);

    void push_back(const value_type& instance) { list.push_back(instance); }
    // Every instance of that name the scene holds now, added without copying.
    void AppendNamed(const SceneObjects& scene, const std::string& name);

    // Whether an instance of that name is among the picked ones, and the first of them.
    bool Holds(const std::string& name, const value_type& instance) const;
    value_type FirstNamed(const std::string& name) const;
    std::size_t CountNamed(const std::string& name) const;

    // Reading the list as a whole makes the copies first.
    operator const ObjList&() const;
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    const value_type& operator[](std::size_t i) const;
    const value_type* data() const;
    // The edits build the list first. Their iterators come from the list as a whole (begin, end):
    // instances added since by AppendNamed all come after them, so the places they stand for hold
    // once the list is built.
    template <class It> iterator insert(const_iterator place, It first, It last)
    {
        const auto offset = place - list.cbegin();
        Materialize();
        return list.insert(list.cbegin() + offset, first, last);
    }
    iterator erase(const_iterator first, const_iterator last);
    void clear();
    void reserve(std::size_t count);
    std::size_t capacity() const;

private:
    // All instances of `name` in a scene's list of that name that had joined it at `moment` and
    // were named so then; they go before the explicit entry `at`.
    struct NamedRun
    {
        std::size_t at;
        const SceneObjects* scene;
        const ObjList* named;
        std::string name;
        std::uint64_t moment;

        bool Held(const RuntimeObject& instance) const;
        bool HeldUnderName(const RuntimeObject& instance) const;
    };

    // Calls visit(instance) for every picked instance named `name`, in order, until it returns
    // false; false when stopped.
    template <class Visit> bool VisitNamed(const std::string& name, Visit visit) const;
    void Materialize() const;

    mutable ObjList list;
    mutable std::vector<NamedRun> later;
};

bool operator==(const PickedObjects& picked, const ObjList& list);
bool operator!=(const PickedObjects& picked, const ObjList& list);

#endif
