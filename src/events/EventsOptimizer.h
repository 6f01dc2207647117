#ifndef ORVANE_EVENTS_EVENTSOPTIMIZER_H
#define ORVANE_EVENTS_EVENTSOPTIMIZER_H

#include "events/BoundEvents.h"
#include "events/InstructionTable.h"

#include <vector>

class Event;

// The preparation of a scene's events that needs nothing but the events themselves.
class EventsOptimizer
{
public:
    // Removes the comments, sub-events included.
    static void DeleteUselessEvents(std::vector<Event>& events);
    // The events, sub-events included, with every condition and action bound to its function in
    // the table, or to the executor's flow instruction of that name; other names stay unbound.
    static std::vector<BoundEvent> OptimizeFunctionsCalls(const std::vector<Event>& events,
                                                          const InstructionTable& table);
};

#endif
