#include "run/OffscreenWindow.h"

#include "replay/InputScript.h"

bool OffscreenWindow::Create(sf::Vector2u size)
{
    return picture.create(size.x, size.y);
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
