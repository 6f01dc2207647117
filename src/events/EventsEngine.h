#ifndef ORVANE_EVENTS_EVENTSENGINE_H
#define ORVANE_EVENTS_EVENTSENGINE_H

#include "events/ParserWrapper.h"
#include "runtime/EventsRunner.h"

struct InstructionTable;

// Runs scenes' events: prepares each scene's copy with its instructions bound through the table,
// then runs the bound events every frame with a new executor, through the engine's parser.
class EventsEngine : public EventsRunner
{
public:
    explicit EventsEngine(const InstructionTable& table) : table(table) {}

    void PrepareEvents(RuntimeScene& scene, const Game& game) override;
    FrameResult ExecuteEvents(RuntimeScene& scene) override;

private:
    const InstructionTable& table;
    ParserWrapper parser;
};

#endif
