/*
 * Fills one instruction table by running each family's registration in turn, then hands out that
 * same table by reference to every caller.
 */
#include "instructions/AllInstructions.h"

#include "events/ExecutorInstructions.h"
#include "instructions/Registration.h"

namespace
{
// The one list of registrations: each family adds its own rows.
InstructionTable BuildInstructionTable()
{
    // A new family needs its row here: its name and the function that adds its instructions.
    static const std::pair<const char*, void (*)(InstructionTable&)> families[] = {
        {flowFamily, RegisterExecutorInstructions},
        {"Position and movement", RegisterPositionInstructions},
        {"Appearance", RegisterAppearanceInstructions},
        {"Objects and collisions", RegisterObjectLifeInstructions},
        {"Variables, timers and time", RegisterVariableInstructions},
        {"Cameras and window", RegisterCameraInstructions},
        {"Keyboard, mouse and joysticks", RegisterInputInstructions},
        {"File storage", RegisterStorageInstructions},
        {"Sounds and musics", RegisterSoundInstructions},
        {"Texts, dialogs and network", RegisterTextDialogNetworkInstructions},
    };
    InstructionTable table;
    for (const auto& [family, registration] : families)
    {
        // Set before the call, so the table carries the family's name while its rows are added.
        table.family = family;
        registration(table);
    }
    return table;
}
} // namespace

const InstructionTable& GetInstructionTable()
{
    // Later calls skip the build. A registration must not call this function: re-entering the
    // initialization of a local static is undefined.
    static const InstructionTable table = BuildInstructionTable();
    return table;
}
