#ifndef ORVANE_RUNTIME_SCENEWINDOW_H
#define ORVANE_RUNTIME_SCENEWINDOW_H

#include <string>

// What a running scene asks of the window it plays in, besides drawing in it. The window belongs
// to whoever plays the game and outlives the scenes, its full-screen state included.
class SceneWindow
{
public:
    virtual ~SceneWindow() = default;

    virtual bool IsFullScreen() const = 0;
    // Makes the window anew, full screen or as a window, with that title (Latin-1), keeping its
    // size, frame-rate limit and the cursor's visibility.
    virtual void SetFullScreen(bool fullScreen, const std::string& title) = 0;
};

#endif
