#include "events/EventsExecutor.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "events/ChercherScene.h"
#include "events/ObjectsConcerned.h"
#include "events/Parameters.h"
#include "model/Game.h"
#include "runtime/RuntimeScene.h"

namespace
{
// The profiler tells samples apart by the address of their name.
const char executeEventsSceneSample[] = "ExecuteEventsScene";
const char executeEventsSample[] = "ExecuteEvents";
const char conditionSample[] = "Condition";
const char actionSample[] = "Action";

std::size_t FirstIndex(int first)
{
    return first < 0 ? 0 : static_cast<std::size_t>(first);
}

ObjectName ObjectNameParam(const BoundInstruction& instruction)
{
    return instruction.GetParameter(0).AsObjectName();
}
} // namespace

const BoundInstruction& EventsExecutor::LoopInstruction(const BoundEvent& event, std::size_t index, LoopPlace place)
{
    return place == LoopPlace::Condition ? event.conditions[index] : event.actions[index];
}

EventsExecutor::EventsExecutor(RuntimeScene& scene, const std::vector<BoundEvent>& events, ParserWrapper& parser)
    : scene(scene), events(events), evaluateur(scene, parser)
{
    if (CProfileManager::IsSampling())
        profile = &scene.eventsProfile;
}

FrameResult EventsExecutor::ExecuteEventsScene()
{
    ProfileSample sample(executeEventsSceneSample);
    const std::int64_t start = profile ? EventsProfile::Now() : 0;
    const ObjectsConcerned root(&scene.objects, &scene.objectGroups);
    ExecuteEvents(events, root);
    if (profile)
        profile->AddFrame(EventsProfile::Now() - start);
    if (loopPasses >= passesBeforeWindowCheck)
        scene.ManageRenderTargetEvents();
    return returnValue;
}

EventsExecutor::Result EventsExecutor::ExecuteEvents(const std::vector<BoundEvent>& list,
                                                     const ObjectsConcerned& parentObjectsConcerned)
{
    ProfileSample sample(executeEventsSample);
    ObjectsConcerned working(parentObjectsConcerned);
    // Bound events never change while they run: their counts are read once.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Siblings never see each other's picks: every event starts again from the parent's.
        working = parentObjectsConcerned;
        if (RunEvent(list[i], working, i) == StopAll)
            return StopAll;
    }
    return Continue;
}

EventsExecutor::Result EventsExecutor::RunEventTimed(const BoundEvent& event, ObjectsConcerned& objects,
                                                     std::size_t index)
{
    path.push_back(index + 1);
    const std::int64_t start = EventsProfile::Now();
    const Result result =
        ExecuteConditions(event, objects, 0) == ConditionsTrue ? RunBody(event, objects, 0) : Continue;
    profile->Add(&event, EventsProfile::Kind::Event, EventsProfile::Now() - start,
                 [&] { return "Event " + EventPath(); });
    path.pop_back();
    return result;
}

bool EventsExecutor::CallTimed(const BoundInstruction& instruction, ObjectsConcerned& objects, const char* role,
                               std::size_t index)
{
    const std::int64_t start = EventsProfile::Now();
    const bool result = instruction.function(scene, objects, instruction, evaluateur);
    profile->Add(
        &instruction, EventsProfile::Kind::Instruction, EventsProfile::Now() - start,
        [&] { return instruction.type + ", " + role + " " + std::to_string(index + 1) + " of event " + EventPath(); });
    return result;
}

std::string EventsExecutor::EventPath() const
{
    std::string text;
    for (const std::size_t place : path)
        text += (text.empty() ? "" : ".") + std::to_string(place);
    return text;
}

EventsExecutor::Result EventsExecutor::RunBody(const BoundEvent& event, ObjectsConcerned& objects, int firstAction)
{
    if (ExecuteActions(event, objects, firstAction) == StopAll)
        return StopAll;
    if (event.events.empty())
        return Continue;
    return ExecuteEvents(event.events, objects);
}

// "AND": every condition must hold, evaluation stops at the first false one. "OR": every condition
// is evaluated and one must hold. Any other type: every condition is evaluated, the event holds.
EventsExecutor::Result EventsExecutor::ExecuteConditions(const BoundEvent& event, ObjectsConcerned& objects, int first)
{
    const std::size_t start = FirstIndex(first);
    if (start >= event.conditions.size())
        return ConditionsTrue; // an event without conditions holds, whatever its type
    const bool isOr = event.combine == EventConditions::Any;
    const bool isAnd = event.combine == EventConditions::All;
    bool atLeastOne = !isOr;
    const std::size_t count = event.conditions.size();
    for (std::size_t i = start; i < count; ++i)
    {
        ProfileSample sample(conditionSample);
        const BoundInstruction& condition = event.conditions[i];
        evaluateur.SetObjectsConcerned(&objects);
        bool holds = false;
        if (condition.function)
            holds = Call(condition, objects, "condition", i);
        else if (condition.flow == InstructionFlow::Repeat)
        {
            Repeat(event, objects, i, LoopPlace::Condition);
            return ConditionsFalse;
        }
        else if (condition.flow == InstructionFlow::ForEach)
        {
            ForEach(event, objects, i, LoopPlace::Condition);
            return ConditionsFalse;
        }
        else if (condition.flow == InstructionFlow::While)
            return WhileCondition(event, objects, i);
        else
            LogLine(" Condition Type inconnu : " + condition.type);

        if (holds && isOr)
            atLeastOne = true;
        if (!holds && isAnd)
            return ConditionsFalse;
    }
    return atLeastOne ? ConditionsTrue : ConditionsFalse;
}

// "While" (P0 "Faux"/"False" to loop while the test fails): the next condition, with all those
// after it, is the loop test; the conditions after the test filter each pass.
EventsExecutor::Result EventsExecutor::WhileCondition(const BoundEvent& event, ObjectsConcerned& objects,
                                                      std::size_t index)
{
    const ObjectsConcerned saved(objects);
    evaluateur.SetObjectsConcerned(&objects);
    const std::string& loopWhile = event.conditions[index].GetParameter(0).GetPlainString();
    const Result wanted = loopWhile == "Faux" || loopWhile == "False" ? ConditionsFalse : ConditionsTrue;
    const int test = static_cast<int>(index) + 1;
    if (ExecuteConditions(event, objects, test) != wanted)
        return ConditionsFalse;

    for (int pass = 0; pass < maxWhilePasses; ++pass)
    {
        objects = saved;
        evaluateur.SetObjectsConcerned(&objects);
        if (LoopPass(event, objects, test, LoopPlace::Condition) == StopAll)
            return ConditionsFalse;
        if (ExecuteConditions(event, objects, test) != wanted)
            return ConditionsFalse;
    }
    // A test that never changes must not hang the game.
    scene.errors.Add("Boucle « Tant que » arrêtée après "_latin1 + std::to_string(maxWhilePasses) + " passages"_latin1,
                     "", "", -1, 2);
    return ConditionsFalse;
}

EventsExecutor::Result EventsExecutor::ExecuteActions(const BoundEvent& event, ObjectsConcerned& objects, int first)
{
    const std::size_t count = event.actions.size();
    for (std::size_t i = FirstIndex(first); i < count; ++i)
    {
        ProfileSample sample(actionSample);
        const BoundInstruction& action = event.actions[i];
        evaluateur.SetObjectsConcerned(&objects);
        if (action.function)
            Call(action, objects, "action", i);
        else if (action.flow == InstructionFlow::Quit)
        {
            returnValue = FrameResult::EndGame();
            return StopAll;
        }
        else if (action.flow == InstructionFlow::Scene)
        {
            if (SceneAction(action))
                return StopAll;
        }
        else if (action.flow == InstructionFlow::Repeat)
            return Repeat(event, objects, i, LoopPlace::Action);
        else if (action.flow == InstructionFlow::ForEach)
            return ForEach(event, objects, i, LoopPlace::Action);
        else
            LogLine(" Type inconnu : " + action.type);
    }
    return Continue;
}

// "Scene" (P0 text, scene name): asks for that scene when the game has one of exactly that name.
bool EventsExecutor::SceneAction(const BoundInstruction& action)
{
    const int index = ChercherScene(scene.game->scenes, evaluateur.EvalTxt(action.GetParameter(0)));
    if (index < 0)
        return false;
    returnValue = FrameResult::ChangeScene(index);
    return true;
}

// One pass of the loop at `index`. After a condition loop: the conditions after it, then when they
// hold the actions and sub-events. After an action loop: the following actions, then the sub-events.
EventsExecutor::Result EventsExecutor::LoopPass(const BoundEvent& event, ObjectsConcerned& objects, std::size_t index,
                                                LoopPlace place)
{
    ++loopPasses;
    const int next = static_cast<int>(index) + 1;
    if (place == LoopPlace::Action)
        return RunBody(event, objects, next);
    if (ExecuteConditions(event, objects, next) != ConditionsTrue)
        return Continue;
    return RunBody(event, objects, 0);
}

// "Repeat" (P0 count): count passes, each from the picks before the loop.
EventsExecutor::Result EventsExecutor::Repeat(const BoundEvent& event, ObjectsConcerned& objects, std::size_t index,
                                              LoopPlace place)
{
    ObjectsConcerned saved(objects);
    const int count = RepeatCount(LoopInstruction(event, index, place), saved);
    for (int pass = 0; pass < count; ++pass)
    {
        objects = saved;
        evaluateur.SetObjectsConcerned(&objects);
        if (LoopPass(event, objects, index, place) == StopAll)
            return StopAll;
    }
    return Continue;
}

// "ForEach" (P0 object name): one pass per instance, with that instance alone picked among those of
// its name.
EventsExecutor::Result EventsExecutor::ForEach(const BoundEvent& event, ObjectsConcerned& objects, std::size_t index,
                                               LoopPlace place)
{
    const BoundInstruction& loop = LoopInstruction(event, index, place);
    const ObjList taken = objects.PickAndRemove(ObjectNameParam(loop), !loop.local);
    const ObjectsConcerned saved(objects);
    for (const auto& object : taken)
    {
        objects = saved;
        evaluateur.SetObjectsConcerned(&objects);
        objects.objectsPicked.push_back(object);
        if (LoopPass(event, objects, index, place) == StopAll)
            return StopAll;
    }
    return Continue;
}

int EventsExecutor::RepeatCount(const BoundInstruction& instruction, ObjectsConcerned& objects) const
{
    evaluateur.SetObjectsConcerned(&objects);
    return TruncToInt(evaluateur.EvalExp(instruction.GetParameter(0))).value_or(0);
}
