/*
 * Keeps picked instances as a list of addresses plus runs that refer to a scene's own list of a
 * name. Searches by name walk both in order and leave the runs as they are. Reads of the whole
 * list first turn the runs into addresses through Materialize, and the conversion to ObjList then
 * builds shared pointers and caches them until the next change.
 */
#include "events/PickedObjects.h"

#include <algorithm>

bool PickedObjects::NamedRun::Held(const RuntimeObject& instance) const
{
    // An instance renamed after the pick still had the run's name at that moment, so it stays in
    // the whole list.
    return scene->JoinedBy(instance, moment) && (instance.GetObjectName() == name || instance.RenamedAt() > moment);
}

bool PickedObjects::NamedRun::HeldUnderName(const RuntimeObject& instance) const
{
    // Stricter than Held: searches by name go by the current name, so an instance renamed since
    // the pick is passed over.
    return scene->JoinedBy(instance, moment) && instance.GetObjectName() == name;
}

namespace
{
template <class List> void Assign(List& to, const List& from)
{
    // Two empty vectors need no assignment; otherwise vector assignment can reuse the room of the
    // target.
    if (!to.empty() || !from.empty())
        to = from;
}
} // namespace

void PickedObjects::CopyFrom(const PickedObjects& other)
{
    Assign(list, other.list);
    Assign(later, other.later);
    Assign(kept, other.kept);
    whole.valid = false;
}

PickedObjects& PickedObjects::operator=(std::initializer_list<value_type> instances)
{
    clear();
    for (const auto& instance : instances)
        push_back(instance);
    return *this;
}

void PickedObjects::append(const ObjList& instances)
{
    for (const auto& instance : instances)
        push_back(instance);
}

void PickedObjects::AppendNamed(const SceneObjects& scene, ObjectName name)
{
    if (!scene.Named(name).empty())
    {
        // The current size marks the run's place: with two entries in the list, it comes after
        // them and before whatever is pushed next. The scene's moment keeps out instances that
        // join its list later.
        later.push_back({list.size(), &scene, &scene.Named(name), name, scene.Now()});
        whole.valid = false;
    }
}

template <class Visit> bool PickedObjects::VisitNamed(ObjectName name, Visit visit) const
{
    std::size_t next = 0;
    auto visitExplicit = [&](std::size_t until)
    {
        for (; next < until; ++next)
            if (list[next]->GetObjectName() == name && !visit(list[next]))
                return false;
        return true;
    };
    for (const NamedRun& run : later)
    {
        // The explicit entries before a run are visited even when the run has another name;
        // skipping it first would only delay them, but a matching run would then need them all
        // caught up to keep the order.
        if (!visitExplicit(run.at))
            return false;
        if (run.name != name)
            continue;
        for (const auto& instance : *run.named)
            if (run.HeldUnderName(*instance) && !visit(instance.get()))
                return false;
    }
    return visitExplicit(list.size());
}

bool PickedObjects::Holds(ObjectName name, const RuntimeObject* instance) const
{
    // The name is tested first, so an instance renamed since it was picked is not found even
    // though its address is still in the list.
    if (!instance || instance->GetObjectName() != name)
        return false;
    if (std::find(list.begin(), list.end(), instance) != list.end())
        return true;
    return std::any_of(later.begin(), later.end(),
                       [&](const NamedRun& run) { return run.name == name && run.HeldUnderName(*instance); });
}

PickedObjects::value_type PickedObjects::FirstNamed(ObjectName name) const
{
    RuntimeObject* first = nullptr;
    VisitNamed(name,
               [&](RuntimeObject* instance)
               {
                   first = instance;
                   return false;
               });
    // The visit stops at the first match, so a single shared pointer is made however many
    // instances are picked.
    return first ? Shared(first) : nullptr;
}

std::size_t PickedObjects::CountNamed(ObjectName name) const
{
    std::size_t count = 0;
    VisitNamed(name,
               [&](RuntimeObject*)
               {
                   ++count;
                   return true;
               });
    return count;
}

void PickedObjects::TakeNamed(ObjectName name, bool remove, ObjList& result)
{
    // A run stands for a scene's list and cannot lose single instances, so the runs become
    // explicit addresses before any are removed.
    Materialize();
    for (RuntimeObject* instance : list)
        if (instance->GetObjectName() == name)
            result.push_back(Shared(instance));
    if (!remove)
        return;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const RuntimeObject* instance) { return instance->GetObjectName() == name; }),
               list.end());
    whole.valid = false;
}

// Puts each run's instances at its place: entries a, b, c with a run of x, y at 2 become a, b, x,
// y, c. It is const because the picks stay the same and only their storage changes.
void PickedObjects::Materialize() const
{
    if (later.empty())
        return;
    std::vector<RuntimeObject*> all;
    // Asking for at least the old capacity keeps reserved room through the swap below. One place
    // per run is only a first estimate; the vector grows if a run holds more.
    all.reserve(std::max(list.capacity(), list.size() + later.size()));
    std::size_t next = 0;
    for (const NamedRun& run : later)
    {
        all.insert(all.end(), list.begin() + static_cast<std::ptrdiff_t>(next),
                   list.begin() + static_cast<std::ptrdiff_t>(run.at));
        next = run.at;
        for (const auto& instance : *run.named)
            if (run.Held(*instance))
                all.push_back(instance.get());
    }
    all.insert(all.end(), list.begin() + static_cast<std::ptrdiff_t>(next), list.end());
    // The cached shared pointers need no reset: adding or copying a run has already marked them
    // invalid, and they become valid only once no runs are left.
    list.swap(all);
    later.clear();
}

PickedObjects::operator const ObjList&() const
{
    Materialize();
    if (!whole.valid)
    {
        whole.list.clear();
        whole.list.reserve(list.size());
        for (RuntimeObject* instance : list)
            whole.list.push_back(Shared(instance));
        whole.valid = true;
    }
    return whole.list;
}

PickedObjects::const_iterator PickedObjects::begin() const
{
    // begin() and end() both go through the conversion; with no change between them, the second
    // call finds the cache valid, so both iterators belong to the same vector.
    return static_cast<const ObjList&>(*this).begin();
}

PickedObjects::const_iterator PickedObjects::end() const
{
    return static_cast<const ObjList&>(*this).end();
}

std::size_t PickedObjects::size() const
{
    Materialize();
    // Counted on the addresses, so measuring the list makes no shared pointers.
    return list.size();
}

const PickedObjects::value_type& PickedObjects::operator[](std::size_t i) const
{
    return static_cast<const ObjList&>(*this)[i];
}

RuntimeObject* const* PickedObjects::data() const
{
    Materialize();
    return list.data();
}

void PickedObjects::reserve(std::size_t count)
{
    Materialize();
    list.reserve(count);
}

std::size_t PickedObjects::capacity() const
{
    Materialize();
    return list.capacity();
}

bool operator==(const PickedObjects& picked, const ObjList& instances)
{
    picked.Materialize();
    // Compares addresses in order, duplicates included; lists of different lengths are unequal.
    return std::equal(picked.list.begin(), picked.list.end(), instances.begin(), instances.end(),
                      [](const RuntimeObject* a, const PickedObjects::value_type& b) { return a == b.get(); });
}

bool operator!=(const PickedObjects& picked, const ObjList& instances)
{
    return !(picked == instances);
}
