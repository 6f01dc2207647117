#ifndef ORVANE_EVENTS_EVENTSEXECUTOR_H
#define ORVANE_EVENTS_EVENTSEXECUTOR_H

#include "events/Evaluateur.h"

class RuntimeScene;

// Runs a scene's events once; made anew for every frame.
class EventsExecutor
{
public:
    explicit EventsExecutor(RuntimeScene& scene);
    virtual ~EventsExecutor() = default;

    // -1 to go on, -2 to end the game, or the index of the scene to play next.
    int ExecuteEventsScene();
};

#endif
