#ifndef ORVANE_RUNTIME_EVENTSRUNNER_H
#define ORVANE_RUNTIME_EVENTSRUNNER_H

class Game;
class RuntimeScene;

// What runs a scene's events: the events engine, which whoever plays the game gives to each scene.
// A scene without one runs no events.
class EventsRunner
{
public:
    virtual ~EventsRunner() = default;

    // Prepares the scene's own copy of its events once its instances are placed: links expanded,
    // comments dropped, instructions bound.
    virtual void PrepareEvents(RuntimeScene& scene, const Game& game) = 0;
    // Runs the events of one frame: -1 to go on, -2 to end the game, or the index of the next scene.
    virtual int ExecuteEvents(RuntimeScene& scene) = 0;
};

#endif
