#include "run/OffscreenWindow.h"

#include "replay/InputScript.h"

#include <SFML/OpenGL.hpp>

bool OffscreenWindow::Create(sf::Vector2u size)
{
    return picture.create(size.x, size.y);
}

// Nothing shows the picture, so nothing would ever hand its frames to the driver: the drawing of
// every frame would stay queued, and the queue grow with the run. Each frame is sent on its way.
void OffscreenWindow::Display()
{
    picture.display();
    glFlush();
}

bool OffscreenWindow::PollEvent(sf::Event& event)
{
    if (pending.empty())
        return false;
    event = pending.front();
    pending.pop_front();
    if (const auto position = MousePositionOf(event))
        mouse = *position;
    return true;
}

bool OffscreenWindow::SetFullScreen(bool full, const std::string&)
{
    fullScreen = full;
    return true;
}
