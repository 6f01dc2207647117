/*
 * Gives scenes value semantics although their object models sit behind shared pointers: copying
 * clones the models, and assignment builds on copying.
 */
#include "model/Scene.h"

Scene::Scene() : initialLayers(1)
{
}

Scene::Scene(const Scene& other)
    : name(other.name), backgroundColorR(other.backgroundColorR), backgroundColorG(other.backgroundColorG),
      backgroundColorB(other.backgroundColorB), title(other.title), events(other.events),
      initialObjects(CopyObjects(other.initialObjects)), objectGroups(other.objectGroups),
      initialObjectsPositions(other.initialObjectsPositions), initialLayers(other.initialLayers)
{
}

Scene& Scene::operator=(const Scene& other)
{
    // The temporary selects the defaulted move assignment, so this does not recurse, and a copy
    // that throws leaves the target untouched.
    if (this != &other)
        *this = Scene(other);
    return *this;
}

std::vector<std::shared_ptr<Object>> CopyObjects(const std::vector<std::shared_ptr<Object>>& objects)
{
    std::vector<std::shared_ptr<Object>> copies;
    copies.reserve(objects.size());
    // Null entries stay null, keeping indexes aligned.
    for (const std::shared_ptr<Object>& object : objects)
        copies.push_back(object ? std::make_shared<Object>(*object) : nullptr);
    return copies;
}
