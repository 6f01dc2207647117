/*
 * Binds a scene's events to the instruction table, then runs them with a fresh executor per call.
 */
#include "events/EventsEngine.h"

#include "events/EventsExecutor.h"
#include "events/Preprocessing.h"

void EventsEngine::PrepareEvents(RuntimeScene& scene, const Game& game)
{
    PreprocessScene(scene, game, table);
}

int EventsEngine::ExecuteEvents(RuntimeScene& scene)
{
    return EventsExecutor(scene).ExecuteEventsScene();
}
