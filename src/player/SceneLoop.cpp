#include "player/SceneLoop.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

#include <iostream>
#include <new>

void LoadFirstScene(SceneRunner& scene, int index)
{
    if (!scene.LoadScene(index))
        EcrireLog("Chargement", "Erreur lors du chargement de la scène initiale"_latin1);
}

void PlayFrame(SceneRunner& scene)
{
    const FrameResult result = scene.RenderAndStep(1);
    if (result.EndsGame())
        scene.SetRunning(false);
    else if (result.ChangesScene())
    {
        // Nothing of the old scene survives the change, its music included.
        scene.StopMusic();
        if (!scene.LoadScene(result.Scene()))
            EcrireLog("Chargement", "Erreur lors du chargement");
    }
}

namespace
{
// Made before they are needed: when the memory has run out, the line must need none of its own.
const std::string outOfMemoryBefore = "Erreur : mémoire épuisée dans la scène \""_latin1;
const std::string outOfMemoryAfter = "\" : le jeu s'arrête."_latin1;

void LogOutOfMemory(const std::string& sceneName)
{
    std::cout << outOfMemoryBefore << sceneName << outOfMemoryAfter << '\n';
}
} // namespace

int PlayScenes(SceneRunner& scene, const FrameHooks& hooks)
{
    // The log reaches standard output once per frame: a killed player loses no finished frame.
    FlushLog();
    while (scene.IsRunning())
    {
        try
        {
            if (hooks.beforeFrame && !hooks.beforeFrame())
                continue;
            PlayFrame(scene);
            if (hooks.afterFrame)
                hooks.afterFrame();
        }
        catch (const std::bad_alloc&)
        {
            LogOutOfMemory(scene.SceneName());
            FlushLog();
            return outOfMemoryExitCode;
        }
        FlushLog();
    }
    return 0;
}
