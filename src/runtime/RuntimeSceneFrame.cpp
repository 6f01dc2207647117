// One frame step of a running scene.
#include "runtime/RuntimeScene.h"

#include "diagnostics/Profiler.h"
#include "runtime/EventsRunner.h"

FrameResult RuntimeScene::RenderAndStep(unsigned steps)
{
    ProfileSample sample("RenderAndStep");
    for (unsigned step = 0; step < steps; ++step)
    {
        ManageRenderTargetEvents();
        UpdateMousePos();
        UpdateTime();
        GestionMusique();

        // A scene change or the end of the game stops the frame before anything is drawn.
        const FrameResult result = eventsRunner ? eventsRunner->ExecuteEvents(*this) : FrameResult::GoOn();
        if (!result.GoesOn())
            return result;

        GestionObjets();
        Render();
        firstLoop = false;
    }
    return FrameResult::GoOn();
}
