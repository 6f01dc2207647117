#ifndef ORVANE_LAUNCHER_FRAMECOPY_H
#define ORVANE_LAUNCHER_FRAMECOPY_H

#include <SFML/Graphics/Texture.hpp>

namespace sf
{
class RenderTarget;
}

// Keeps what the target holds now in `kept`: the game draws on the window itself, or on a picture
// of its own that the window shows larger, and the frame is copied from whichever it is.
void KeepFrame(sf::RenderTarget& target, sf::Texture& kept);

// Clears the target and draws the kept frame over the whole of it, whatever the game's cameras
// show, as a paused game's window shows its last frame.
void DrawKeptFrame(sf::RenderTarget& target, const sf::Texture& kept);

#endif
