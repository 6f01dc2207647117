#include "runtime/SceneObjects.h"

#include <algorithm>

namespace
{
// Counted across all lists, so a change never gives a list a version that another one received.
std::uint64_t versions = 0;
} // namespace

const ObjList SceneObjects::noInstances;

SceneObjects::~SceneObjects()
{
    Leave(all);
}

void SceneObjects::Leave(const ObjList& instances)
{
    for (const auto& instance : instances)
        instance->JoinList(nullptr, 0);
}

std::uint64_t SceneObjects::Renamed()
{
    return lastRename = ++clock;
}

void SceneObjects::Changed()
{
    version = ++versions;
}

SceneObjects& SceneObjects::operator=(const ObjList& instances)
{
    clear();
    for (const auto& instance : instances)
        push_back(instance);
    return *this;
}

SceneObjects& SceneObjects::operator=(std::initializer_list<value_type> instances)
{
    return *this = ObjList(instances);
}

void SceneObjects::push_back(const value_type& instance)
{
    instance->JoinList(this, ++clock);
    all.push_back(instance);
    const ObjectName name = instance->GetObjectName();
    if (byName.size() <= name.Index())
        byName.resize(name.Index() + 1);
    if (!byName[name.Index()])
        byName[name.Index()] = std::make_unique<NameEntry>();
    byName[name.Index()]->filed.push_back(instance);
    joinedUnnamed = joinedUnnamed || name.empty();
    Changed();
}

void SceneObjects::clear()
{
    Leave(all);
    all.clear();
    for (const auto& named : byName)
        if (named)
        {
            named->filed.clear();
            named->now.reset();
        }
    Changed();
}

void SceneObjects::RemoveDeleted()
{
    if (!joinedUnnamed && lastRename <= sweptAt)
        return;
    sweptAt = clock;
    joinedUnnamed = false;
    const auto kept = std::stable_partition(all.begin(), all.end(), [](const auto& i) { return !MustBeDeleted(i); });
    Leave(ObjList(kept, all.end()));
    all.erase(kept, all.end());
    Changed();
    for (const auto& named : byName)
        if (named)
            named->filed.erase(std::remove_if(named->filed.begin(), named->filed.end(), MustBeDeleted),
                               named->filed.end());
}

std::shared_ptr<const ObjList> SceneObjects::NamedNow(ObjectName name) const
{
    static const auto none = std::make_shared<const ObjList>();
    const NameEntry* found = Entry(name);
    if (!found)
        return none;
    const NameEntry& named = *found;
    if (!named.now || named.madeAt != clock)
    {
        auto list = std::make_shared<ObjList>();
        for (const auto& instance : named.filed)
            if (instance->GetObjectName() == name)
                list->push_back(instance);
        named.now = std::move(list);
        named.madeAt = clock;
    }
    return named.now;
}

bool SceneObjects::JoinedBy(const RuntimeObject& instance, std::uint64_t moment) const
{
    return instance.JoinedList() == this && instance.JoinedAt() <= moment;
}
