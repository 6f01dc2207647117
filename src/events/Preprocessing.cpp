#include "events/Preprocessing.h"

#include "diagnostics/ErrorReport.h"
#include "diagnostics/Latin1.h"
#include "events/EventsOptimizer.h"
#include "model/Game.h"
#include "model/OpenSaveGame.h"
#include "runtime/RuntimeScene.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace
{
// Links that lead back to a scene being inserted would make the list grow without end. The
// links of one scene insert at most this much in all, sub-events counted...
constexpr std::size_t maxLinkedEvents = 100000;
constexpr std::size_t maxLinkedInstructions = 200000;
constexpr std::size_t maxLinkedBytes = std::size_t(16) * 1024 * 1024; // text of the parameters
// ...and never nest sub-events deeper than the reader accepts, so copying and destroying the
// events stays within a bounded recursion.
constexpr int maxNesting = OpenSaveGame::maxEventsNesting;

using EventIterator = std::vector<Event>::const_iterator;

// What a range of events holds, sub-events counted.
struct EventsSize
{
    std::size_t events = 0;
    std::size_t instructions = 0;
    std::size_t bytes = 0;
    int depth = 0; // levels of nesting, 1 for events without sub-events
};

void AddInstructions(EventsSize& size, const std::vector<Instruction>& instructions)
{
    size.instructions += instructions.size();
    for (const Instruction& instruction : instructions)
        for (const OVExpression& parameter : instruction.parameters)
            size.bytes += parameter.GetPlainString().size();
}

EventsSize Measure(EventIterator first, EventIterator last)
{
    EventsSize size;
    for (auto event = first; event != last; ++event)
    {
        const EventsSize sub = Measure(event->events.begin(), event->events.end());
        size.events += 1 + sub.events;
        size.instructions += sub.instructions;
        size.bytes += sub.bytes;
        AddInstructions(size, event->conditions);
        AddInstructions(size, event->actions);
        size.depth = std::max(size.depth, 1 + sub.depth);
    }
    return size;
}

// The linked events still to insert: what is left of each range being inserted, innermost last.
struct Range
{
    EventIterator next;
    EventIterator last;
};

// Replaces link events by copies of the events they point to, within the guards above. Each list
// is rebuilt in one pass, so that the work grows with the events inserted, not with their square.
class LinkExpander
{
public:
    LinkExpander(const Game& game, ErrorReport& errors);

    // depth: the nesting level of the list's events, 1 for a scene's own list.
    void Expand(std::vector<Event>& list, int depth);

private:
    // Appends the events of a link, and of the links among them, to `list`; false when a link
    // could not be expanded: that link and the linked events not yet inserted are appended as they
    // are, for the rest of the list must stay as it is.
    bool InsertLinked(std::vector<Event>& list, const Event& link, int depth);
    // Appends the pending linked events up to the next link among them, which it returns; null
    // once all are appended.
    const Event* AppendUntilLink(std::vector<Event>& list, std::vector<Range>& pending, int depth);
    // The range of events the link points to; false when it has none (reported, unless the scene
    // is missing).
    bool LinkedRange(const Event& link, std::size_t index, int depth, Range& range);
    bool Refuse(const std::string& message, std::size_t index);
    void AppendExpanded(std::vector<Event>& list, Event event, int depth);

    const Game& game;
    ErrorReport& errors;
    std::unordered_map<std::string, int> sceneIndices; // the first scene of each name
    EventsSize linked;
};

LinkExpander::LinkExpander(const Game& game, ErrorReport& errors) : game(game), errors(errors)
{
    for (std::size_t i = 0; i < game.scenes.size(); ++i)
        sceneIndices.emplace(game.scenes[i].name, static_cast<int>(i));
}

void LinkExpander::Expand(std::vector<Event>& list, int depth)
{
    std::vector<Event> source;
    source.swap(list);
    list.reserve(source.size());
    auto event = source.begin();
    for (; event != source.end(); ++event)
    {
        if (event->type != "Link")
            AppendExpanded(list, std::move(*event), depth);
        else if (!InsertLinked(list, *event, depth))
            break;
    }
    // After a link that could not be expanded, the rest of the list stays as it is.
    if (event != source.end())
        list.insert(list.end(), std::make_move_iterator(event + 1), std::make_move_iterator(source.end()));
}

void LinkExpander::AppendExpanded(std::vector<Event>& list, Event event, int depth)
{
    if (!event.events.empty())
        Expand(event.events, depth + 1);
    list.push_back(std::move(event));
}

// The events a link inserts are examined like any other, the first one included, so that links
// among them are expanded too.
bool LinkExpander::InsertLinked(std::vector<Event>& list, const Event& link, int depth)
{
    std::vector<Range> pending;
    for (const Event* next = &link; next; next = AppendUntilLink(list, pending, depth))
    {
        Range range;
        if (!LinkedRange(*next, list.size(), depth, range))
        {
            list.push_back(*next);
            for (auto left = pending.rbegin(); left != pending.rend(); ++left)
                list.insert(list.end(), left->next, left->last);
            return false;
        }
        pending.push_back(range);
    }
    return true;
}

const Event* LinkExpander::AppendUntilLink(std::vector<Event>& list, std::vector<Range>& pending, int depth)
{
    while (!pending.empty())
    {
        Range& range = pending.back();
        if (range.next == range.last)
        {
            pending.pop_back();
            continue;
        }
        const Event& event = *range.next++;
        if (event.type == "Link")
            return &event;
        AppendExpanded(list, event, depth);
    }
    return nullptr;
}

bool LinkExpander::LinkedRange(const Event& link, std::size_t index, int depth, Range& range)
{
    const auto scene = sceneIndices.find(link.sceneLinked);
    if (scene == sceneIndices.end())
        return false;

    const std::vector<Event>& events = game.scenes[scene->second].events;
    const long long count = static_cast<long long>(events.size());
    const bool whole = link.startEvent == -1 && link.endEvent == -1;
    const long long from = whole ? 0 : link.startEvent - 1LL;
    const long long to = whole ? count - 1 : link.endEvent - 1LL;
    if (from < 0 || from >= count || to < 0 || to >= count)
        return Refuse("Impossible d'insérer les évènements du lien"_latin1, index);
    if (to < from)
        return Refuse("Impossible d'insérer les évènements du lien ( la fin est avant le départ )"_latin1, index);

    range = {events.begin() + from, events.begin() + to + 1};
    const EventsSize size = Measure(range.next, range.last);
    const auto past = [](std::size_t used, std::size_t more, std::size_t limit) { return more > limit - used; };
    if (past(linked.events, size.events, maxLinkedEvents))
        return Refuse("Impossible d'insérer les évènements du lien ( plus de "_latin1 +
                          std::to_string(maxLinkedEvents) + " évènements insérés par les liens )"_latin1,
                      index);
    if (past(linked.instructions, size.instructions, maxLinkedInstructions))
        return Refuse("Impossible d'insérer les évènements du lien ( plus de "_latin1 +
                          std::to_string(maxLinkedInstructions) +
                          " conditions et actions insérées par les liens )"_latin1,
                      index);
    if (past(linked.bytes, size.bytes, maxLinkedBytes))
        return Refuse("Impossible d'insérer les évènements du lien ( plus de "_latin1 + std::to_string(maxLinkedBytes) +
                          " octets de paramètres insérés par les liens )"_latin1,
                      index);
    if (depth - 1 + size.depth > maxNesting)
        return Refuse("Impossible d'insérer les évènements du lien ( sous-évènements imbriqués sur plus de "_latin1 +
                          std::to_string(maxNesting) + " niveaux )"_latin1,
                      index);

    linked.events += size.events;
    linked.instructions += size.instructions;
    linked.bytes += size.bytes;
    return true;
}

bool LinkExpander::Refuse(const std::string& message, std::size_t index)
{
    errors.Add(message, "", "", static_cast<int>(index), 2);
    return false;
}
} // namespace

std::vector<BoundEvent> PreprocessScene(RuntimeScene& scene, const Game& game, const InstructionTable& table)
{
    PreprocessEventList(game, scene.events, scene.errors);
    EventsOptimizer::DeleteUselessEvents(scene.events);
    return EventsOptimizer::OptimizeFunctionsCalls(scene.events, table);
}

void PreprocessEventList(const Game& game, std::vector<Event>& list, ErrorReport& errors)
{
    LinkExpander(game, errors).Expand(list, 1);
}
