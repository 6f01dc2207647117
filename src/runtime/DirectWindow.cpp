#include "runtime/DirectWindow.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>

sf::RenderTarget& DirectWindow::Target()
{
    return window;
}

void DirectWindow::Display()
{
    window.display();
}

bool DirectWindow::PollEvent(sf::Event& event)
{
    return window.pollEvent(event);
}

sf::Vector2i DirectWindow::MousePosition() const
{
    return sf::Mouse::getPosition(window);
}

void DirectWindow::SetMousePosition(sf::Vector2i position)
{
    sf::Mouse::setPosition(position, window);
}

void DirectWindow::SetCursorVisible(bool visible)
{
    cursorVisible = visible;
    window.setMouseCursorVisible(visible);
}

sf::Vector2u DirectWindow::Size() const
{
    return window.getSize();
}
