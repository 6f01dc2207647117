#ifndef ORVANE_MODEL_OBJECTGROUP_H
#define ORVANE_MODEL_OBJECTGROUP_H

#include <set>
#include <string>
#include <vector>

// A named group of object names; instructions given the group's name work on all its objects.
class ObjectGroup
{
public:
    virtual ~ObjectGroup() = default;

    // Exact, case-sensitive comparison.
    bool Find(const std::string& objectName) const;
    // Appends the name unless the group already holds it.
    void AddObject(const std::string& objectName);
    // True when at least one name of the group is in the set.
    bool HasAnIdenticalValue(const std::set<std::string>& names) const;

    std::vector<std::string> objects;
    std::string name;
};

#endif
