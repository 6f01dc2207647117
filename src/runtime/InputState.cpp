#include "runtime/InputState.h"

#include <SFML/Window/Event.hpp>

#include <cmath>

namespace
{
// A hat reads -100, 0 or 100 on each of its axes; half a deflection tells them apart.
constexpr float hatDeadZone = 50;

bool IsAxis(int axis)
{
    return axis >= 0 && axis < static_cast<int>(sf::Joystick::AxisCount);
}
} // namespace

void InputState::StartFrame()
{
    keys.StartFrame();
    mouseButtons.StartFrame();
    for (Joystick& joystick : joysticks)
        joystick.buttons.StartFrame();
}

void InputState::OnEvent(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        SetKey(event.key.code, event.type == sf::Event::KeyPressed);
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        SetMouseButton(event.mouseButton.button, event.type == sf::Event::MouseButtonPressed);
        break;
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        SetJoystickButton(event.joystickButton.joystickId, event.joystickButton.button,
                          event.type == sf::Event::JoystickButtonPressed);
        break;
    case sf::Event::JoystickMoved:
        if (event.joystickMove.joystickId < joystickCount && IsAxis(event.joystickMove.axis))
            joysticks[event.joystickMove.joystickId].axes[event.joystickMove.axis] = event.joystickMove.position;
        break;
    case sf::Event::JoystickDisconnected:
        if (event.joystickConnect.joystickId < joystickCount)
            joysticks[event.joystickConnect.joystickId] = Joystick();
        break;
    case sf::Event::LostFocus:
        // Release events of keys let go in another window never come back to this one.
        ReleaseAll();
        break;
    default:
        break;
    }
}

void InputState::ReleaseAll()
{
    keys.ReleaseAll();
    mouseButtons.ReleaseAll();
    for (Joystick& joystick : joysticks)
        joystick.buttons.ReleaseAll();
}

bool InputState::IsKeyDown(sf::Keyboard::Key key) const
{
    return key >= 0 && key < sf::Keyboard::KeyCount && keys.IsDown(key);
}

bool InputState::IsMouseButtonDown(sf::Mouse::Button button) const
{
    return button >= 0 && button < sf::Mouse::ButtonCount && mouseButtons.IsDown(button);
}

bool InputState::IsJoystickButtonDown(unsigned joystick, unsigned button) const
{
    return joystick < joystickCount && button < joystickButtonCount && joysticks[joystick].buttons.IsDown(button);
}

float InputState::GetJoystickAxis(unsigned joystick, sf::Joystick::Axis axis) const
{
    if (joystick >= joystickCount || !IsAxis(axis))
        return 0;
    return joysticks[joystick].axes[axis];
}

// The Linux joystick driver reports the hat like the screen: PovX grows to the right and PovY
// downwards, so up is (0, -100) and the angle clockwise from up is atan2(PovX, -PovY).
float InputState::GetJoystickHatAngle(unsigned joystick) const
{
    const double x = GetJoystickAxis(joystick, sf::Joystick::PovX);
    const double y = GetJoystickAxis(joystick, sf::Joystick::PovY);
    if (std::hypot(x, y) < hatDeadZone)
        return -1;
    const double degrees = std::atan2(x, -y) * 180 / 3.14159265358979323846;
    // A direction just left of up may round to 360: it is up, 0.
    const auto turned = static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
    return turned < 360 ? turned : 0;
}

void InputState::SetKey(int code, bool down)
{
    // Keys the library cannot name come as Unknown (-1).
    if (code >= 0 && code < sf::Keyboard::KeyCount)
        keys.Set(code, down);
}

void InputState::SetMouseButton(int button, bool down)
{
    if (button >= 0 && button < sf::Mouse::ButtonCount)
        mouseButtons.Set(button, down);
}

void InputState::SetJoystickButton(unsigned joystick, unsigned button, bool down)
{
    if (joystick < joystickCount && button < joystickButtonCount)
        joysticks[joystick].buttons.Set(button, down);
}
