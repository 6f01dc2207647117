/*
 * Copies a render target's frame into the caller's texture and later draws it back.
 */
#include "launcher/FrameCopy.h"

#include "launcher/DebugOverlay.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>

void KeepFrame(sf::RenderTarget& target, sf::Texture& kept)
{
    if (auto* picture = dynamic_cast<sf::RenderTexture*>(&target))
    {
        // display() finishes the picture; its texture is not up to date before.
        picture->display();
        kept = picture->getTexture();
    }
    else if (auto* window = dynamic_cast<sf::RenderWindow*>(&target))
    {
        // Updating from a window needs a texture at least as large as it.
        if (kept.getSize() != window->getSize())
            kept.create(window->getSize().x, window->getSize().y);
        kept.update(*window);
    }
}

void DrawKeptFrame(sf::RenderTarget& target, const sf::Texture& kept)
{
    const sf::View cameras = target.getView();
    target.setView(PixelView(target));
    target.clear();
    target.draw(sf::Sprite(kept));
    target.setView(cameras);
}
