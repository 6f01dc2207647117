/*
 * Searches the scenes in order by exact name, so a later duplicate is never returned.
 */
#include "events/ChercherScene.h"

#include "model/Scene.h"

int ChercherScene(const std::vector<Scene>& scenes, const std::string& name)
{
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name)
            return static_cast<int>(i);
    return -1;
}
