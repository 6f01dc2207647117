#include "events/PickedObjects.h"

#include "model/Object.h"

#include <algorithm>

bool PickedObjects::NamedRun::Held(const RuntimeObject& instance) const
{
    return scene->JoinedBy(instance, moment) && (instance.GetName() == name || instance.RenamedAt() > moment);
}

bool PickedObjects::NamedRun::HeldUnderName(const RuntimeObject& instance) const
{
    return scene->JoinedBy(instance, moment) && instance.GetName() == name;
}

PickedObjects& PickedObjects::operator=(std::initializer_list<value_type> instances)
{
    list = instances;
    later.clear();
    return *this;
}

void PickedObjects::AppendNamed(const SceneObjects& scene, const std::string& name)
{
    if (!scene.Named(name).empty())
        later.push_back({list.size(), &scene, &scene.Named(name), name, scene.Now()});
}

template <class Visit> bool PickedObjects::VisitNamed(const std::string& name, Visit visit) const
{
    std::size_t next = 0;
    auto visitExplicit = [&](std::size_t until)
    {
        for (; next < until; ++next)
            if (list[next]->GetName() == name && !visit(list[next]))
                return false;
        return true;
    };
    for (const NamedRun& run : later)
    {
        if (!visitExplicit(run.at))
            return false;
        if (run.name != name)
            continue;
        for (const auto& instance : *run.named)
            if (run.HeldUnderName(*instance) && !visit(instance))
                return false;
    }
    return visitExplicit(list.size());
}

bool PickedObjects::Holds(const std::string& name, const value_type& instance) const
{
    if (!instance || instance->GetName() != name)
        return false;
    if (std::find(list.begin(), list.end(), instance) != list.end())
        return true;
    return std::any_of(later.begin(), later.end(),
                       [&](const NamedRun& run) { return run.name == name && run.HeldUnderName(*instance); });
}

PickedObjects::value_type PickedObjects::FirstNamed(const std::string& name) const
{
    value_type first;
    VisitNamed(name,
               [&](const value_type& instance)
               {
                   first = instance;
                   return false;
               });
    return first;
}

std::size_t PickedObjects::CountNamed(const std::string& name) const
{
    std::size_t count = 0;
    VisitNamed(name,
               [&](const value_type&)
               {
                   ++count;
                   return true;
               });
    return count;
}

void PickedObjects::Materialize() const
{
    if (later.empty())
        return;
    ObjList whole;
    whole.reserve(std::max(list.capacity(), list.size() + later.size()));
    std::size_t next = 0;
    for (const NamedRun& run : later)
    {
        whole.insert(whole.end(), list.begin() + static_cast<std::ptrdiff_t>(next),
                     list.begin() + static_cast<std::ptrdiff_t>(run.at));
        next = run.at;
        for (const auto& instance : *run.named)
            if (run.Held(*instance))
                whole.push_back(instance);
    }
    whole.insert(whole.end(), list.begin() + static_cast<std::ptrdiff_t>(next), list.end());
    list.swap(whole);
    later.clear();
}

PickedObjects::operator const ObjList&() const
{
    Materialize();
    return list;
}

PickedObjects::iterator PickedObjects::begin()
{
    Materialize();
    return list.begin();
}

PickedObjects::iterator PickedObjects::end()
{
    Materialize();
    return list.end();
}

PickedObjects::const_iterator PickedObjects::begin() const
{
    Materialize();
    return list.begin();
}

PickedObjects::const_iterator PickedObjects::end() const
{
    Materialize();
    return list.end();
}

std::size_t PickedObjects::size() const
{
    Materialize();
    return list.size();
}

const PickedObjects::value_type& PickedObjects::operator[](std::size_t i) const
{
    Materialize();
    return list[i];
}

const PickedObjects::value_type* PickedObjects::data() const
{
    Materialize();
    return list.data();
}

PickedObjects::iterator PickedObjects::erase(const_iterator first, const_iterator last)
{
    const auto from = first - list.cbegin();
    const auto to = last - list.cbegin();
    Materialize();
    return list.erase(list.cbegin() + from, list.cbegin() + to);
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

void PickedObjects::clear()
{
    list.clear();
    later.clear();
}

bool operator==(const PickedObjects& picked, const ObjList& list)
{
    return std::equal(picked.begin(), picked.end(), list.begin(), list.end());
}

bool operator!=(const PickedObjects& picked, const ObjList& list)
{
    return !(picked == list);
}
