#ifndef ORVANE_EVENTS_EVENTSEXECUTOR_H
#define ORVANE_EVENTS_EVENTSEXECUTOR_H

#include "diagnostics/EventsProfile.h"
#include "events/BoundEvents.h"
#include "events/Evaluateur.h"
#include "runtime/FrameResult.h"

#include <string>
#include <vector>

class ObjectsConcerned;
class RuntimeScene;

// Runs a scene's bound events once; made anew for every frame.
class EventsExecutor
{
public:
    // Results passed between the operations below; the loops compare them.
    enum Result
    {
        Continue = -1,       // events or actions ran normally
        StopAll = -2,        // a scene change or quit was asked for: the frame's events stop
        ConditionsTrue = -3, // the conditions of the event hold
        ConditionsFalse = -4
    };

    // A "While" loop whose test never changes is ended after this many passes, with an error.
    static constexpr int maxWhilePasses = 100000;
    // Loops run as long as the game asks, but a frame whose loops made at least this many passes
    // reads the window's events before it ends: a close asked for during a long loop then ends
    // the game after this frame, not after the next one, which would run the loop again.
    static constexpr long long passesBeforeWindowCheck = 100000;

    // The expressions are evaluated through that parser.
    EventsExecutor(RuntimeScene& scene, const std::vector<BoundEvent>& events, ParserWrapper& parser);
    virtual ~EventsExecutor() = default;

    // What the frame asks for: the last scene change or end of the game asked, else to go on.
    FrameResult ExecuteEventsScene();

    // Each event starts from a copy of the parent's picks; Continue or StopAll.
    Result ExecuteEvents(const std::vector<BoundEvent>& events, const ObjectsConcerned& parentObjectsConcerned);
    // The conditions from `first` (0 when negative) on; ConditionsTrue or ConditionsFalse.
    Result ExecuteConditions(const BoundEvent& event, ObjectsConcerned& objects, int first);
    // The actions from `first` (0 when negative) on; Continue or StopAll.
    Result ExecuteActions(const BoundEvent& event, ObjectsConcerned& objects, int first);

private:
    // Where a loop instruction stands. A condition loop runs the rest of the event itself and the
    // event then answers ConditionsFalse; an action loop runs the following actions and the sub-events.
    enum class LoopPlace
    {
        Condition,
        Action
    };
    static const BoundInstruction& LoopInstruction(const BoundEvent& event, std::size_t index, LoopPlace place);
    Result LoopPass(const BoundEvent& event, ObjectsConcerned& objects, std::size_t index, LoopPlace place);
    // Continue or StopAll.
    Result Repeat(const BoundEvent& event, ObjectsConcerned& objects, std::size_t index, LoopPlace place);
    Result ForEach(const BoundEvent& event, ObjectsConcerned& objects, std::size_t index, LoopPlace place);
    // Always ConditionsFalse.
    Result WhileCondition(const BoundEvent& event, ObjectsConcerned& objects, std::size_t index);
    // Actions then sub-events, as an event whose conditions hold; Continue or StopAll.
    Result RunBody(const BoundEvent& event, ObjectsConcerned& objects, int firstAction);

    // One event from its conditions on, timed into the scene's profile while sampling; `index` is
    // its place in its list.
    Result RunEvent(const BoundEvent& event, ObjectsConcerned& objects, std::size_t index)
    {
        if (profile)
            return RunEventTimed(event, objects, index);
        return ExecuteConditions(event, objects, 0) == ConditionsTrue ? RunBody(event, objects, 0) : Continue;
    }
    Result RunEventTimed(const BoundEvent& event, ObjectsConcerned& objects, std::size_t index);
    // A condition's or an action's function, timed likewise; `role` names it in the profile.
    bool Call(const BoundInstruction& instruction, ObjectsConcerned& objects, const char* role, std::size_t index)
    {
        if (!profile)
            return instruction.function(scene, objects, instruction, evaluateur);
        return CallTimed(instruction, objects, role, index);
    }
    bool CallTimed(const BoundInstruction& instruction, ObjectsConcerned& objects, const char* role, std::size_t index);
    // "3.1": the places of the events being run, from the top of the list.
    std::string EventPath() const;

    // Whether a scene was found and asked for.
    bool SceneAction(const BoundInstruction& action);

    // Parameter 0 evaluated with no context object, truncated toward zero; 0 when not finite.
    int RepeatCount(const BoundInstruction& instruction, ObjectsConcerned& objects) const;

    FrameResult returnValue = FrameResult::GoOn();
    long long loopPasses = 0; // in all the loops of the frame
    RuntimeScene& scene;
    const std::vector<BoundEvent>& events;
    Evaluateur evaluateur;
    EventsProfile* profile = nullptr; // the scene's, while the profiler samples
    std::vector<std::size_t> path;    // kept while sampling
};

#endif
