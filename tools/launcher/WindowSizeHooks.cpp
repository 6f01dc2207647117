/*
 * Makes the window from a copy of the options' scale, forced resizable, and remembers it.
 */
#include "launcher/WindowSizeHooks.h"

std::unique_ptr<SceneWindow> WindowSizeHooks::MakeWindow(sf::RenderWindow& window, const Game& game)
{
    WindowScale asked = scale;
    asked.resizable = true;
    auto scaled = std::make_unique<ScaledWindow>(window, game, asked);
    made = scaled.get();
    return scaled;
}
