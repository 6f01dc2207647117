#ifndef ORVANE_LAUNCHER_MENUDRAWING_H
#define ORVANE_LAUNCHER_MENUDRAWING_H

#include <string>

namespace sf
{
class RenderTarget;
}
class PlayerMenu;

// Draws the menu over what the target holds, in the target's own pixels (the window's), in the
// default font: the game shows dimmed behind it.
void DrawMenu(sf::RenderTarget& target, const PlayerMenu& menu);

// A line of the player's (UTF-8) along the bottom of the target, over the game.
void DrawNotice(sf::RenderTarget& target, const std::string& text);

#endif
