// One frame step of a running scene.
#include "runtime/RuntimeScene.h"

#include "diagnostics/Profiler.h"
#include "runtime/EventsRunner.h"

int RuntimeScene::RenderAndStep(unsigned steps)
{
    ProfileSample sample("RenderAndStep");
    for (unsigned step = 0; step < steps; ++step)
    {
        ManageRenderTargetEvents();
        UpdateMousePos();
        UpdateTime();
        GestionMusique();

        // A scene change or the end of the game stops the frame before anything is drawn.
        const int result = eventsRunner ? eventsRunner->ExecuteEvents(*this) : -1;
        if (result != -1)
            return result;

        GestionObjets();
        Render();
        firstLoop = false;
    }
    return -1;
}
