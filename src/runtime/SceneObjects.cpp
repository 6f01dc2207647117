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
    byName[instance->GetName()].filed.push_back(instance);
    joinedUnnamed = joinedUnnamed || instance->GetName().empty();
    Changed();
}

void SceneObjects::clear()
{
    Leave(all);
    all.clear();
    for (auto& named : byName)
    {
        named.second.filed.clear();
        named.second.now.reset();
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
    for (auto& named : byName)
        named.second.filed.erase(std::remove_if(named.second.filed.begin(), named.second.filed.end(), MustBeDeleted),
                                 named.second.filed.end());
}

const ObjList& SceneObjects::Named(const std::string& name) const
{
    const auto found = byName.find(name);
    return found == byName.end() ? noInstances : found->second.filed;
}

std::shared_ptr<const ObjList> SceneObjects::NamedNow(const std::string& name) const
{
    static const auto none = std::make_shared<const ObjList>();
    const auto found = byName.find(name);
    if (found == byName.end())
        return none;
    const NameEntry& named = found->second;
    if (!named.now || named.madeAt != clock)
    {
        auto list = std::make_shared<ObjList>();
        for (const auto& instance : named.filed)
            if (instance->GetName() == name)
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
