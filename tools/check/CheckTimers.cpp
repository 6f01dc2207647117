// Timers of a scene exist once an action resets, pauses or unpauses them: a condition on a timer
// that no action names tests a timer that never runs, and a timer named only once is likely a
// misspelling of another. Scenes joined by links are taken together, since their events may play
// in one scene.

#include "check/CheckContext.h"

#include "check/NearestName.h"

#include <algorithm>
#include <map>
#include <set>

namespace
{
// For each scene, the scenes joined to it by a link, in either direction.
std::vector<std::vector<int>> LinkNeighbours(const GameContext& context)
{
    std::vector<std::vector<int>> neighbours(context.sceneUses.size());
    for (std::size_t scene = 0; scene < context.sceneUses.size(); ++scene)
        for (int linked : context.sceneUses[scene].linkedScenes)
        {
            neighbours[scene].push_back(linked);
            neighbours[static_cast<std::size_t>(linked)].push_back(static_cast<int>(scene));
        }
    return neighbours;
}

// The scene and, link after link in either direction, the scenes whose events may play with its
// own: those it links, and those that link it, as scenes that only hold shared events are.
std::vector<int> LinkedScenes(const std::vector<std::vector<int>>& neighbours, int scene)
{
    std::vector<int> linked{scene};
    std::vector<bool> reached(neighbours.size());
    reached[static_cast<std::size_t>(scene)] = true;
    for (std::size_t i = 0; i < linked.size(); ++i)
        for (int other : neighbours[static_cast<std::size_t>(linked[i])])
            if (!reached[static_cast<std::size_t>(other)])
            {
                reached[static_cast<std::size_t>(other)] = true;
                linked.push_back(other);
            }
    return linked;
}

// The timers the events of linked scenes name.
struct SceneTimers
{
    std::map<std::string, int> uses; // by name, how many instructions name it
    std::vector<std::string> names;  // in order of first use
    std::vector<std::string> made;   // those an action names
    bool computed = false;

    void Add(const TimerUse& use)
    {
        if (uses[use.name]++ == 0)
            names.push_back(use.name);
        if (!use.tested && std::find(made.begin(), made.end(), use.name) == made.end())
            made.push_back(use.name);
    }
};

SceneTimers TimersLinkedTo(const GameContext& context, const std::vector<std::vector<int>>& neighbours, int scene)
{
    SceneTimers timers;
    for (int linked : LinkedScenes(neighbours, scene))
    {
        const SceneUses& uses = context.sceneUses[static_cast<std::size_t>(linked)];
        timers.computed = timers.computed || uses.computedTimerName;
        for (const TimerUse& use : uses.timers)
            timers.Add(use);
    }
    return timers;
}
} // namespace

void CheckTimers(GameContext& context)
{
    const std::vector<std::vector<int>> neighbours = LinkNeighbours(context);
    for (std::size_t scene = 0; scene < context.sceneUses.size(); ++scene)
    {
        if (context.sceneUses[scene].timers.empty())
            continue;
        const SceneTimers timers = TimersLinkedTo(context, neighbours, static_cast<int>(scene));
        if (timers.computed)
            continue;
        const std::string named = "scene " + Quoted(context.game.scenes[scene].name);
        std::set<std::string> seen;
        for (const TimerUse& use : context.sceneUses[scene].timers)
        {
            if (!seen.insert(use.name).second)
                continue;
            const bool made = std::find(timers.made.begin(), timers.made.end(), use.name) != timers.made.end();
            if (!made)
                context.report.Warning(use.row, "the timer " + Quoted(use.name) + " is tested but no action of " +
                                                    named + " resets, pauses or unpauses it: it never runs" +
                                                    Suggestion(use.name, timers.made));
            else if (timers.uses.at(use.name) == 1)
                context.report.Warning(use.row, "the timer " + Quoted(use.name) + " is named only once in " + named +
                                                    ": no condition tests it" + Suggestion(use.name, timers.names));
        }
    }
}
