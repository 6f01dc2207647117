/*
 * Gathers the rows of the instruction families into one table and hands out a shared read-only
 * reference to it.
 */
#include "instructions/AllInstructions.h"

#include "events/ExecutorInstructions.h"
#include "instructions/Registration.h"

namespace
{
// The one list of registrations: each family adds its own rows.
InstructionTable BuildInstructionTable()
{
    InstructionTable table;
    RegisterExecutorInstructions(table);
    RegisterPositionInstructions(table);
    RegisterAppearanceInstructions(table);
    RegisterObjectLifeInstructions(table);
    RegisterVariableInstructions(table);
    RegisterCameraInstructions(table);
    RegisterInputInstructions(table);
    RegisterStorageInstructions(table);
    RegisterSoundInstructions(table);
    RegisterTextDialogNetworkInstructions(table);
    return table;
}
} // namespace

const InstructionTable& GetInstructionTable()
{
    // A local static is initialised once, even when threads race to the first call, and the
    // reference stays valid until static objects are destroyed at exit.
    static const InstructionTable table = BuildInstructionTable();
    return table;
}
