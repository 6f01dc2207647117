/*
 * Passes drawing, events and mouse calls on to the SFML window, while remembering where the
 * pointer is. PollEvent shows each event to FollowPointer before the caller gets it, so the
 * remembered position is as recent as the last event polled. MousePosition answers from it, or
 * asks SFML when it was forgotten.
 */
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
    if (!window.pollEvent(event))
        return false;
    FollowPointer(event);
    return true;
}

void DirectWindow::FollowPointer(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::MouseMoved:
        // A button held over the window keeps sending motion from outside it, until released
        // there without a word.
        if (pointerOver)
            followedPointer = sf::Vector2i(event.mouseMove.x, event.mouseMove.y);
        break;
    case sf::Event::MouseEntered:
    case sf::Event::MouseLeft:
        pointerOver = event.type == sf::Event::MouseEntered;
        ForgetPointer();
        break;
    case sf::Event::Resized:
    case sf::Event::LostFocus:
    case sf::Event::GainedFocus:
        ForgetPointer();
        break;
    default:
        break;
    }
}

sf::Vector2i DirectWindow::MousePosition() const
{
    if (followedPointer)
        return *followedPointer;
    const sf::Vector2i position = sf::Mouse::getPosition(window);
    // Outside the window no motion event would renew the position, so keeping it there would
    // freeze later reads at this value.
    if (pointerOver)
        followedPointer = position;
    return position;
}

void DirectWindow::SetMousePosition(sf::Vector2i position)
{
    sf::Mouse::setPosition(position, window);
    // A position outside the window is followed by no event.
    ForgetPointer();
}

void DirectWindow::SetCursorVisible(bool visible)
{
    // SFML has no getter for this, so the field keeps the choice within reach of derived classes.
    cursorVisible = visible;
    window.setMouseCursorVisible(visible);
}

sf::Vector2u DirectWindow::Size() const
{
    return window.getSize();
}
