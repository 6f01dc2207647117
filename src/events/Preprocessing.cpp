// Preparation of a runtime scene's own copy of the events before its first frame.

#include "runtime/RuntimeScene.h"

#include "diagnostics/Latin1.h"
#include "events/ChercherScene.h"
#include "events/EventsOptimizer.h"
#include "model/Game.h"
#include "model/OpenSaveGame.h"

#include <algorithm>

namespace
{
// Links that lead back to a scene being inserted would make the list grow without end. The
// links of one list insert at most this many events in all, sub-events counted...
constexpr std::size_t maxLinkedEvents = 100000;
// ...and never nest sub-events deeper than the reader accepts, so copying and destroying the
// events stays within a bounded recursion.
constexpr int maxNesting = OpenSaveGame::maxEventsNesting;

using EventIterator = std::vector<Event>::const_iterator;

struct EventsSize
{
    std::size_t count = 0; // events, sub-events counted
    int depth = 0;         // levels of nesting, 1 for events without sub-events
};

EventsSize Measure(EventIterator first, EventIterator last)
{
    EventsSize size;
    for (auto event = first; event != last; ++event)
    {
        const EventsSize sub = Measure(event->events.begin(), event->events.end());
        size.count += 1 + sub.count;
        size.depth = std::max(size.depth, 1 + sub.depth);
    }
    return size;
}

// Replaces link events by copies of the events they point to, within the guards above.
class LinkExpander
{
public:
    LinkExpander(const Game& game, ErrorReport& errors) : game(game), errors(errors) {}

    // depth: the nesting level of the list's events, 1 for a scene's own list.
    void Expand(std::vector<Event>& list, int depth);

private:
    // Replaces the link at `index` by its events; false when the rest of the list must stay as it is.
    bool ExpandLink(std::vector<Event>& list, std::size_t index, int depth);
    bool Refuse(const std::string& message, std::size_t index);

    const Game& game;
    ErrorReport& errors;
    std::size_t linkedEvents = 0;
};

void LinkExpander::Expand(std::vector<Event>& list, int depth)
{
    // The events a link inserts are examined like any other, the first one included, so that
    // links among them are expanded too.
    for (std::size_t i = 0; i < list.size();)
    {
        if (list[i].type == "Link")
        {
            if (!ExpandLink(list, i, depth))
                return;
            continue;
        }
        if (!list[i].events.empty())
            Expand(list[i].events, depth + 1);
        ++i;
    }
}

bool LinkExpander::ExpandLink(std::vector<Event>& list, std::size_t index, int depth)
{
    const Event& link = list[index];
    const int sceneIndex = ChercherScene(game.scenes, link.sceneLinked);
    if (sceneIndex < 0)
        return false;

    const std::vector<Event>& linked = game.scenes[sceneIndex].events;
    const long long count = static_cast<long long>(linked.size());
    const bool whole = link.startEvent == -1 && link.endEvent == -1;
    const long long from = whole ? 0 : link.startEvent - 1LL;
    const long long to = whole ? count - 1 : link.endEvent - 1LL;
    if (from < 0 || from >= count || to < 0 || to >= count)
        return Refuse("Impossible d'insérer les évènements du lien"_latin1, index);
    if (to < from)
        return Refuse("Impossible d'insérer les évènements du lien ( la fin est avant le départ )"_latin1, index);

    const EventIterator first = linked.begin() + from;
    const EventIterator last = linked.begin() + to + 1;
    const EventsSize size = Measure(first, last);
    if (linkedEvents + size.count > maxLinkedEvents)
        return Refuse("Impossible d'insérer les évènements du lien ( plus de "_latin1 +
                          std::to_string(maxLinkedEvents) + " évènements insérés par les liens )"_latin1,
                      index);
    if (depth - 1 + size.depth > maxNesting)
        return Refuse("Impossible d'insérer les évènements du lien ( sous-évènements imbriqués sur plus de "_latin1 +
                          std::to_string(maxNesting) + " niveaux )"_latin1,
                      index);

    linkedEvents += size.count;
    const auto place = list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    list.insert(place, first, last);
    return true;
}

bool LinkExpander::Refuse(const std::string& message, std::size_t index)
{
    errors.Add(message, "", "", static_cast<int>(index), 2);
    return false;
}
}

void RuntimeScene::PreprocessScene(const Game& game)
{
    PreprocessEventList(game, events);
    EventsOptimizer::DeleteUselessEvents(events);
    EventsOptimizer::OptimizeFunctionsCalls(events);
}

void RuntimeScene::PreprocessEventList(const Game& game, std::vector<Event>& list)
{
    LinkExpander(game, errors).Expand(list, 1);
}
