/*
 * Keeps a list of object names in the order they were added, each lookup being a linear scan that
 * AddObject runs first to keep duplicates out.
 */
#include "model/ObjectGroup.h"

#include <algorithm>

bool ObjectGroup::Find(const std::string& objectName) const
{
    return std::find(objects.begin(), objects.end(), objectName) != objects.end();
}

void ObjectGroup::AddObject(const std::string& objectName)
{
    if (!Find(objectName))
        objects.push_back(objectName);
}

bool ObjectGroup::HasAnIdenticalValue(const std::set<std::string>& names) const
{
    // An empty group gives false.
    return std::any_of(objects.begin(), objects.end(),
                       [&names](const std::string& objectName) { return names.count(objectName) != 0; });
}
