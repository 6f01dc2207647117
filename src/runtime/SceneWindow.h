#ifndef ORVANE_RUNTIME_SCENEWINDOW_H
#define ORVANE_RUNTIME_SCENEWINDOW_H

#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf
{
class Event;
class RenderTarget;
} // namespace sf

// The window a running scene draws in and reads its events from. It belongs to whoever plays the
// game and outlives the scenes, its full-screen state included. Everything here is in the game's
// pixels: a window shown at another scale, or no window at all, maps its own pixels to them, so the
// game sees the same coordinates whatever shows it.
class SceneWindow
{
public:
    virtual ~SceneWindow() = default;

    // Where a frame is drawn, sized as the game's window.
    virtual sf::RenderTarget& Target() = 0;
    // Shows the frame drawn since the last call.
    virtual void Display() = 0;
    // The next pending event, mouse positions in game pixels; false when there is none.
    virtual bool PollEvent(sf::Event& event) = 0;
    virtual sf::Vector2i MousePosition() const = 0;
    virtual void SetMousePosition(sf::Vector2i position) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    // The size of the target in pixels, which the cameras' viewports divide.
    virtual sf::Vector2u Size() const = 0;

    virtual bool IsFullScreen() const = 0;
    // Makes the window anew, full screen or as a window, with that title (Latin-1), keeping its
    // size, frame-rate limit and the cursor's visibility; false when it stayed as it was.
    virtual bool SetFullScreen(bool fullScreen, const std::string& title) = 0;
};

#endif
