#include "player/SceneLoop.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

void LoadFirstScene(SceneRunner& scene)
{
    if (!scene.LoadScene(0))
        EcrireLog("Chargement", "Erreur lors du chargement de la scène initiale"_latin1);
}

void PlayFrame(SceneRunner& scene)
{
    const int code = scene.RenderAndStep(1);
    if (code == endGameCode)
        scene.SetRunning(false);
    else if (code >= 0)
    {
        // Nothing of the old scene survives the change, its music included.
        scene.StopMusic();
        if (!scene.LoadScene(code))
            EcrireLog("Chargement", "Erreur lors du chargement");
    }
}

void PlayScenes(SceneRunner& scene)
{
    // The log reaches standard output once per frame: a killed player loses no finished frame.
    FlushLog();
    while (scene.IsRunning())
    {
        PlayFrame(scene);
        FlushLog();
    }
}
