#ifndef ORVANE_INSTRUCTIONS_REGISTRATION_H
#define ORVANE_INSTRUCTIONS_REGISTRATION_H

// One registration per instruction family: each adds its condition and action rows to the table.
// GetInstructionTable (instructions/AllInstructions.cpp) calls every one of them, in one explicit list.

#include "events/InstructionTable.h"

void RegisterPositionInstructions(InstructionTable& table);
void RegisterAppearanceInstructions(InstructionTable& table);
void RegisterObjectLifeInstructions(InstructionTable& table);
void RegisterVariableInstructions(InstructionTable& table);
void RegisterCameraInstructions(InstructionTable& table);
void RegisterInputInstructions(InstructionTable& table);
void RegisterStorageInstructions(InstructionTable& table);
void RegisterSoundInstructions(InstructionTable& table);
void RegisterTextDialogNetworkInstructions(InstructionTable& table);

#endif
