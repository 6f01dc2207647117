#ifndef ORVANE_MODEL_SCENE_H
#define ORVANE_MODEL_SCENE_H

#include "model/Event.h"
#include "model/Layer.h"
#include "model/Object.h"
#include "model/ObjectGroup.h"
#include "model/Position.h"

#include <memory>
#include <string>
#include <vector>

// The description of a scene. A copy gets its own copies of the object models.
class Scene
{
public:
    Scene();
    Scene(const Scene& other);
    Scene(Scene&&) = default;
    Scene& operator=(const Scene& other);
    Scene& operator=(Scene&&) = default;
    virtual ~Scene() = default;

    std::string name;
    int backgroundColorR = 125;
    int backgroundColorG = 125;
    int backgroundColorB = 125;
    std::string title; // window title while the scene plays
    std::vector<Event> events;
    std::vector<std::shared_ptr<Object>> initialObjects; // object models
    std::vector<ObjectGroup> objectGroups;
    std::vector<Position> initialObjectsPositions;
    std::vector<Layer> initialLayers; // bottom first; one unnamed layer until the reader sets them
};

// A new object for each model: the copies share nothing with the originals.
std::vector<std::shared_ptr<Object>> CopyObjects(const std::vector<std::shared_ptr<Object>>& objects);

#endif
