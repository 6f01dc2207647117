#include "runtime/SceneObjects.h"

#include <algorithm>

namespace
{
const ObjList noInstances;
std::uint64_t versions = 0;
} // namespace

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
    byName[instance->GetName()].push_back(instance);
    joinedUnnamed = joinedUnnamed || instance->GetName().empty();
    Changed();
}

void SceneObjects::clear()
{
    Leave(all);
    all.clear();
    for (auto& named : byName)
        named.second.clear();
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
    for (auto& named : byName)
        named.second.erase(std::remove_if(named.second.begin(), named.second.end(), MustBeDeleted), named.second.end());
}

const ObjList& SceneObjects::Named(const std::string& name) const
{
    const auto found = byName.find(name);
    return found == byName.end() ? noInstances : found->second;
}

bool SceneObjects::JoinedBy(const RuntimeObject& instance, std::uint64_t moment) const
{
    return instance.JoinedList() == this && instance.JoinedAt() <= moment;
}
