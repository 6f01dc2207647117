#ifndef ORVANE_RUNTIME_EVENTSRUNNER_H
#define ORVANE_RUNTIME_EVENTSRUNNER_H

#include "runtime/FrameResult.h"

class Game;
class RuntimeScene;

// What a runner made of a scene's events when it prepared them (the events engine: the events
// bound to their instructions, events/BoundEvents.h). The scene keeps it and only the runner reads it.
class PreparedEvents
{
public:
    virtual ~PreparedEvents() = default;
};

// What runs a scene's events: the events engine, which whoever plays the game gives to each scene.
// A scene without one runs no events.
class EventsRunner
{
public:
    virtual ~EventsRunner() = default;

    // Prepares the scene's own copy of its events once its instances are placed: links expanded,
    // comments dropped, instructions bound; what it made becomes the scene's preparedEvents.
    virtual void PrepareEvents(RuntimeScene& scene, const Game& game) = 0;
    // Runs the events of one frame from the scene's preparedEvents (none for a scene not
    // prepared).
    virtual FrameResult ExecuteEvents(RuntimeScene& scene) = 0;
};

#endif
