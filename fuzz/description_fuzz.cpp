// Any text as the game description: read whole, its first scene loaded and a few frames played,
// without a window. Instructions reaching outside the process (files, sounds and musics, dialogs,
// the browser, the screen mode) are left out first, and so are the loops "Repeat" and "While",
// which run as many passes as the game asks.
#include "events/EventsEngine.h"
#include "instructions/AllInstructions.h"
#include "model/Game.h"
#include "model/OpenSaveGame.h"
#include "runtime/ImageManager.h"
#include "runtime/RuntimeScene.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Context.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace
{
const std::set<std::string> leftOut = {
    "FileExists",
    "GroupExists",
    "LireFichierExp",
    "LireFichierTxt",
    "EcrireFichierExp",
    "EcrireFichierTxt",
    "DeleteFichier",
    "DeleteGroupFichier",
    "PlaySound",
    "PlaySoundCanal",
    "StopSoundCanal",
    "PauseSoundCanal",
    "RePlaySoundCanal",
    "PlayMusic",
    "PlayMusicCanal",
    "StopMusicCanal",
    "PauseMusicCanal",
    "RePlayMusicCanal",
    "ModVolumeSoundCanal",
    "ModVolumeMusicCanal",
    "ModGlobalVolume",
    "ShowMsgBox",
    "ShowYesNoMsgBox",
    "ShowTextInput",
    "ShowOpenFile",
    "EnvoiDataNet",
    "SetFullScreen",
    "Repeat",
    "While",
};

void LeaveOut(std::vector<Instruction>& instructions)
{
    instructions.erase(std::remove_if(instructions.begin(), instructions.end(),
                                      [](const Instruction& instruction) { return leftOut.count(instruction.type); }),
                       instructions.end());
}

void LeaveOut(std::vector<Event>& events)
{
    for (Event& event : events)
    {
        LeaveOut(event.conditions);
        LeaveOut(event.actions);
        LeaveOut(event.events);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // SFML makes its OpenGL context for the first texture alive and destroys it with the last one:
    // kept for the whole run, it is not made anew for every input.
    static const sf::Context context;
    // The log would only slow the runs down.
    return std::freopen("/dev/null", "w", stdout) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Game game;
    if (!OpenSaveGame(game).OpenFromString(std::string(reinterpret_cast<const char*>(data), size)) ||
        game.scenes.empty())
        return 0;
    // Links insert the events of other scenes.
    for (Scene& scene : game.scenes)
        LeaveOut(scene.events);

    ImageManager images([](const std::string&) { return sf::Image(); });
    images.LoadImagesFromFile(game);
    RuntimeScene scene(nullptr, &game);
    EventsEngine events(GetInstructionTable());
    scene.eventsRunner = &events;
    scene.LoadFromScene(game.scenes[0], game, images);
    scene.frameClock.SetFixedFrameDuration(1.f / 60);
    for (int frame = 0; frame < 3 && scene.RenderAndStep(1).GoesOn(); ++frame)
        continue;
    return 0;
}
