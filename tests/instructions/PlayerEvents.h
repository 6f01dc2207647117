#ifndef ORVANE_TESTS_INSTRUCTIONS_PLAYEREVENTS_H
#define ORVANE_TESTS_INSTRUCTIONS_PLAYEREVENTS_H

#include "events/EventsEngine.h"
#include "instructions/AllInstructions.h"

// The events engine as the player runs it, every instruction bound: a test whose scene must run
// its events gives it this one.
inline EventsEngine& PlayerEvents()
{
    static EventsEngine engine(GetInstructionTable());
    return engine;
}

#endif
