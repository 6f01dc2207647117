/*
 * Stores a scene's bound events in the scene and runs them from there, so one engine can serve
 * several scenes. PrepareEvents must run before ExecuteEvents has anything to execute; calling it
 * again replaces the earlier set.
 */
#include "events/EventsEngine.h"

#include "events/BoundEvents.h"
#include "events/EventsExecutor.h"
#include "events/Preprocessing.h"
#include "runtime/RuntimeScene.h"

namespace
{
// A scene's events as the engine runs them, kept with the scene.
struct EngineEvents : PreparedEvents
{
    explicit EngineEvents(std::vector<BoundEvent> events) : events(std::move(events)) {}
    const std::vector<BoundEvent> events;
};
} // namespace

void EventsEngine::PrepareEvents(RuntimeScene& scene, const Game& game)
{
    scene.preparedEvents = std::make_shared<EngineEvents>(PreprocessScene(scene, game, table));
}

FrameResult EventsEngine::ExecuteEvents(RuntimeScene& scene)
{
    const auto* prepared = dynamic_cast<const EngineEvents*>(scene.preparedEvents.get());
    // Null when the scene holds no prepared events, or another kind of them: the frame then asks
    // for nothing.
    if (!prepared)
        return FrameResult::GoOn();
    return EventsExecutor(scene, prepared->events, parser).ExecuteEventsScene();
}
