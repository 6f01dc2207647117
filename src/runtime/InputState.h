#ifndef ORVANE_RUNTIME_INPUTSTATE_H
#define ORVANE_RUNTIME_INPUTSTATE_H

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <array>
#include <cstddef>

namespace sf
{
class Event;
}

// The keyboard, mouse buttons and joysticks as the game window's own events report them: a key or
// button is down from its press event to its release event, and everything held counts as released
// when the window loses the focus. A tap shorter than a frame still counts: a key or button pressed
// since the previous frame reads as down during this frame, even when it was released meanwhile.
// The desktop's keyboard is never read directly, so keys typed into another window are not seen.
// At the start of every frame the scene calls StartFrame, then feeds every event it drains to
// OnEvent.
class InputState
{
public:
    // The joysticks games can read, and the buttons each has.
    static constexpr unsigned joystickCount = 2;
    static constexpr unsigned joystickButtonCount = 32;

    // Forgets the taps of the previous frame: a key pressed and released then reads as up.
    void StartFrame();
    void OnEvent(const sf::Event& event);
    // Keys and buttons up, taps forgotten, as when the window loses the focus or is made anew.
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
    // Keys or buttons: each is down while held, and during the whole frame that read its press.
    template <std::size_t count> class Buttons
    {
    public:
        void Set(std::size_t index, bool down)
        {
            held[index] = down;
            pressedSinceLastFrame[index] = pressedSinceLastFrame[index] || down;
        }
        bool IsDown(std::size_t index) const { return held[index] || pressedSinceLastFrame[index]; }
        void StartFrame() { pressedSinceLastFrame.fill(false); }
        void ReleaseAll()
        {
            held.fill(false);
            pressedSinceLastFrame.fill(false);
        }

    private:
        std::array<bool, count> held{};
        std::array<bool, count> pressedSinceLastFrame{};
    };

    struct Joystick
    {
        Buttons<joystickButtonCount> buttons;
        std::array<float, sf::Joystick::AxisCount> axes{};
    };

    void SetKey(int code, bool down);
    void SetMouseButton(int button, bool down);
    void SetJoystickButton(unsigned joystick, unsigned button, bool down);

    Buttons<sf::Keyboard::KeyCount> keys;
    Buttons<sf::Mouse::ButtonCount> mouseButtons;
    std::array<Joystick, joystickCount> joysticks{};
};

#endif
