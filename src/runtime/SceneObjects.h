#ifndef ORVANE_RUNTIME_SCENEOBJECTS_H
#define ORVANE_RUNTIME_SCENEOBJECTS_H

#include "runtime/RuntimeObject.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The live instances of a scene, in creation order, with the instances of each name also kept
// apart in that order: finding a name's instances costs the same whatever the size of the scene.
//
// An instance is filed under the name it has when it joins. The running game only ever empties a
// name (deletion), so a name's list holds every instance of that name, and the deleted ones among
// them until RemoveDeleted; readers skip the instances whose name no longer matches.
//
// The list's clock moves on when an instance joins or is renamed (see InstanceList).
class SceneObjects : private InstanceList
{
public:
    using value_type = std::shared_ptr<RuntimeObject>;
    using const_iterator = ObjList::const_iterator;
    using iterator = const_iterator;

    SceneObjects() = default;
    ~SceneObjects();
    // Instances belong to one list: a copy of a scene copies them into new objects.
    SceneObjects(const SceneObjects&) = delete;
    SceneObjects& operator=(const SceneObjects&) = delete;
    SceneObjects& operator=(const ObjList& instances);
    SceneObjects& operator=(std::initializer_list<value_type> instances);

    void push_back(const value_type& instance);
    void clear();
    // Drops the instances whose name was emptied; the others keep their order. Does nothing, at
    // no cost, when no instance of this list was deleted since the last call.
    void RemoveDeleted();

    const ObjList& List() const { return all; }
    operator const ObjList&() const { return all; }
    const_iterator begin() const { return all.begin(); }
    const_iterator end() const { return all.end(); }
    std::size_t size() const { return all.size(); }
    bool empty() const { return all.empty(); }
    const value_type& operator[](std::size_t i) const { return all[i]; }
    const value_type& front() const { return all.front(); }
    const value_type& back() const { return all.back(); }

    // The instances filed under that name, in scene order; none when the name never joined. The
    // returned list stays at the same address for the life of the scene.
    const ObjList& Named(ObjectName name) const
    {
        const NameEntry* entry = Entry(name);
        return entry ? entry->filed : noInstances;
    }
    const ObjList& Named(const std::string& name) const { return Named(ObjectName(name)); }
    // The instances named so now, in scene order, as a list that never changes: asked again while
    // no instance joined or was renamed, it is the same list, made once. None when there are none.
    std::shared_ptr<const ObjList> NamedNow(ObjectName name) const;
    // Changes whenever an instance joins or leaves the list, and differs between lists.
    std::uint64_t Version() const { return version; }

    // The moment now, on the list's clock.
    std::uint64_t Now() const { return clock; }
    // Whether the instance joined this list at or before that moment.
    bool JoinedBy(const RuntimeObject& instance, std::uint64_t moment) const;

private:
    std::uint64_t Renamed() override;
    // The instances leave the list: renaming them no longer concerns it.
    static void Leave(const ObjList& instances);

    ObjList all;
    // The instances filed under a name, and the last list of those named so that NamedNow made.
    struct NameEntry
    {
        ObjList filed;
        mutable std::shared_ptr<const ObjList> now;
        mutable std::uint64_t madeAt = 0;
    };
    const NameEntry* Entry(ObjectName name) const
    {
        return name.Index() < byName.size() ? byName[name.Index()].get() : nullptr;
    }
    static const ObjList noInstances;
    // By the index of the name; null for a name that never joined. Lists are emptied, never
    // erased, so that their addresses stay valid.
    std::vector<std::unique_ptr<NameEntry>> byName;
    // What RemoveDeleted needs to know to skip its pass: the moment of its last pass, and whether
    // an instance joined without a name since.
    std::uint64_t sweptAt = 0;
    bool joinedUnnamed = false;
    std::uint64_t clock = 0;
    std::uint64_t lastRename = 0;
    std::uint64_t version = 0;
    void Changed();
};

#endif
