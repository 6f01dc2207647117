/*
 * Builds SFML events by hand, so that tests can feed an input state without a window or a real
 * device. sf::Event is a union, so each helper sets the type together with the one member that
 * belongs to it. The numbers passed in are not checked, which lets a test send joysticks and
 * buttons beyond the range that is kept.
 */
#ifndef ORVANE_TESTS_RUNTIME_INPUTEVENTS_H
#define ORVANE_TESTS_RUNTIME_INPUTEVENTS_H

// Window events as the scene drains them into its input state.

#include <SFML/Window/Event.hpp>

inline sf::Event KeyEvent(sf::Keyboard::Key key, bool pressed = true)
{
    sf::Event event;
    event.type = pressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    // The four flags are the modifier keys, all up.
    event.key = {key, false, false, false, false};
    return event;
}

inline sf::Event MouseButtonEvent(sf::Mouse::Button button, bool pressed = true)
{
    sf::Event event;
    event.type = pressed ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
    event.mouseButton = {button, 0, 0};
    return event;
}

inline sf::Event JoystickButtonEvent(unsigned joystick, unsigned button, bool pressed = true)
{
    sf::Event event;
    event.type = pressed ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased;
    event.joystickButton = {joystick, button};
    return event;
}

inline sf::Event JoystickMoveEvent(unsigned joystick, sf::Joystick::Axis axis, float position)
{
    sf::Event event;
    event.type = sf::Event::JoystickMoved;
    event.joystickMove = {joystick, axis, position};
    return event;
}

// An event that carries nothing but its type (focus, joystick 0 unplugged).
inline sf::Event PlainEvent(sf::Event::EventType type)
{
    sf::Event event;
    event.type = type;
    // Set whatever the type is: a disconnection reads its joystick number here, while a focus
    // event has no data to read.
    event.joystickConnect = {0};
    return event;
}

#endif
