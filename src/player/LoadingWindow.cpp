/*
 * Shows a still picture while the game loads. OpenLoadingWindow creates and centres the window,
 * then draws the grey background, the image and the text in that order and displays them once, so
 * the text lies over the image. CloseLoadingWindow takes the window down afterwards.
 */
#include "player/LoadingWindow.h"

#include "package/RessourcesLoader.h"
#include "player/DesktopWindow.h"
#include "runtime/DefaultFont.h"
#include "runtime/Latin1String.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>

namespace
{
unsigned WindowSide(int side)
{
    // Clamped while still signed, since a negative side cast first would become a huge unsigned
    // one: -5 gives 1, and 10000 gives 8192.
    return static_cast<unsigned>(std::clamp(side, 1, maxLoadingWindowSide));
}

void DrawImage(sf::RenderWindow& window, const LoadingScreen& settings, RessourcesLoader& loader)
{
    const sf::Image image = loader.LoadImage(settings.image);
    sf::Texture texture;
    // An image that failed to load is empty and draws nothing.
    if (!texture.loadFromImage(image))
        return;
    texture.setSmooth(settings.smooth);
    // The sprite only points at the texture, so the texture has to outlive this draw.
    window.draw(sf::Sprite(texture));
}

void DrawText(sf::RenderWindow& window, const LoadingScreen& settings)
{
    sf::Text text(Latin1String(settings.texte), DefaultFont(), 30);
    text.setPosition(static_cast<float>(settings.texteXPos), static_cast<float>(settings.texteYPos));
    window.draw(text);
}
} // namespace

void OpenLoadingWindow(sf::RenderWindow& window, const LoadingScreen& settings, RessourcesLoader& loader)
{
    const sf::Vector2u size(WindowSide(settings.width), WindowSide(settings.height));
    window.create(sf::VideoMode(size.x, size.y, 32), loadingWindowTitle,
                  settings.border ? sf::Style::Titlebar : sf::Style::None, sf::ContextSettings(24, 8, 0));
    DressWindow(window, loadingWindowTitle);
    CentreInWorkArea(window, size);
    // A hidden window is still created, and the drawing below runs all the same.
    if (!settings.afficher)
        window.setVisible(false);

    window.clear(sf::Color(100, 100, 100, 255));
    if (settings.imageAfficher)
        DrawImage(window, settings, loader);
    if (settings.texteAfficher)
        DrawText(window, settings);
    window.display();
}

void CloseLoadingWindow(sf::RenderWindow& window)
{
    window.setActive(false);
    window.close();
}
