#ifndef ORVANE_RUNTIME_INPUTSTATE_H
#define ORVANE_RUNTIME_INPUTSTATE_H

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <array>

namespace sf
{
class Event;
}

// The keyboard, mouse buttons and joysticks as the game window's own events report them: a key or
// button is down from its press event to its release event, and everything held counts as released
// when the window loses the focus. The desktop's keyboard is never read directly, so keys typed
// into another window are not seen. The scene feeds every event it drains to OnEvent.
class InputState
{
public:
    // The joysticks games can read, and the buttons each has.
    static constexpr unsigned joystickCount = 2;
    static constexpr unsigned joystickButtonCount = 32;

    void OnEvent(const sf::Event& event);
    // Keys and buttons up, as when the window loses the focus or is made anew.
    void ReleaseAll();

    bool IsKeyDown(sf::Keyboard::Key key) const;
    bool IsMouseButtonDown(sf::Mouse::Button button) const;
    // Joysticks and buttons out of range are never down.
    bool IsJoystickButtonDown(unsigned joystick, unsigned button) const;
    // From -100 to 100; 0 for a joystick out of range or an axis that never moved.
    float GetJoystickAxis(unsigned joystick, sf::Joystick::Axis axis) const;
    // The point-of-view hat as a direction: degrees clockwise from up in [0, 360), or -1 while
    // it is centred.
    float GetJoystickHatAngle(unsigned joystick) const;

    // Whether the cursor shows over the window; kept here so that a window made anew keeps it.
    bool cursorVisible = true;

private:
    struct Joystick
    {
        std::array<bool, joystickButtonCount> buttons{};
        std::array<float, sf::Joystick::AxisCount> axes{};
    };

    void SetKey(int code, bool down);
    void SetMouseButton(int button, bool down);
    void SetJoystickButton(unsigned joystick, unsigned button, bool down);

    std::array<bool, sf::Keyboard::KeyCount> keys{};
    std::array<bool, sf::Mouse::ButtonCount> mouseButtons{};
    std::array<Joystick, joystickCount> joysticks{};
};

#endif
