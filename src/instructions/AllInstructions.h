#ifndef ORVANE_INSTRUCTIONS_ALLINSTRUCTIONS_H
#define ORVANE_INSTRUCTIONS_ALLINSTRUCTIONS_H

#include "events/InstructionTable.h"

// Every condition and action of the player: the events engine's own and every family's, built
// once on first use.
const InstructionTable& GetInstructionTable();

// The family of the events engine's own rows and of its flow instructions (loops, "Scene", "Quit").
inline constexpr char flowFamily[] = "Events and flow";

#endif
