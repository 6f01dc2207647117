// The window's input state, fed by its events.
#include "runtime/InputState.h"

#include "runtime/InputEvents.h"

#include <gtest/gtest.h>

#include <functional>

TEST(InputState, KeysAndButtonsAreDownFromTheirPressToTheirRelease)
{
    InputState input;
    input.StartFrame();
    input.OnEvent(KeyEvent(sf::Keyboard::A, true));
    input.OnEvent(MouseButtonEvent(sf::Mouse::XButton2, true));
    input.OnEvent(KeyEvent(sf::Keyboard::Unknown, true)); // a key the library cannot name
    EXPECT_TRUE(input.IsKeyDown(sf::Keyboard::A));
    EXPECT_FALSE(input.IsKeyDown(sf::Keyboard::B));
    // SFML gives Unknown the value -1, which cannot index a table of keys: its press is ignored
    // and it reads as up.
    EXPECT_FALSE(input.IsKeyDown(sf::Keyboard::Unknown));
    EXPECT_TRUE(input.IsMouseButtonDown(sf::Mouse::XButton2));

    input.StartFrame();
    EXPECT_TRUE(input.IsKeyDown(sf::Keyboard::A)); // held: no new event needed
    input.OnEvent(KeyEvent(sf::Keyboard::A, false));
    input.OnEvent(MouseButtonEvent(sf::Mouse::XButton2, false));
    // The press came in an earlier frame, so the release counts at once. Only a press of the same
    // frame outlasts its release, as the next test shows.
    EXPECT_FALSE(input.IsKeyDown(sf::Keyboard::A));
    EXPECT_FALSE(input.IsMouseButtonDown(sf::Mouse::XButton2));
}

// A press and its release drained in one frame: the game sees the tap during that frame only.
TEST(InputState, ATapShorterThanAFrameIsDownForOneFrame)
{
    // A press, its release and the question that goes with them, so that keys, mouse buttons and
    // joystick buttons run through the same steps.
    struct Kind
    {
        const char* name;
        sf::Event press, release;
        std::function<bool(const InputState&)> isDown;
    };
    const Kind kinds[] = {
        {"key", KeyEvent(sf::Keyboard::Space, true), KeyEvent(sf::Keyboard::Space, false),
         [](const InputState& input) { return input.IsKeyDown(sf::Keyboard::Space); }},
        {"mouse button", MouseButtonEvent(sf::Mouse::Left, true), MouseButtonEvent(sf::Mouse::Left, false),
         [](const InputState& input) { return input.IsMouseButtonDown(sf::Mouse::Left); }},
        {"joystick button", JoystickButtonEvent(1, 31, true), JoystickButtonEvent(1, 31, false),
         [](const InputState& input) { return input.IsJoystickButtonDown(1, 31); }},
    };
    for (const Kind& kind : kinds)
    {
        InputState input;
        input.StartFrame();
        input.OnEvent(kind.press);
        input.OnEvent(kind.release);
        EXPECT_TRUE(kind.isDown(input)) << kind.name;
        // Starting the next frame is what ends the tap; the release alone did not.
        input.StartFrame();
        EXPECT_FALSE(kind.isDown(input)) << kind.name << ", a frame later";

        // Tapped, then pressed again: held on.
        input.OnEvent(kind.press);
        input.OnEvent(kind.release);
        input.OnEvent(kind.press);
        // The new frame drops the tap but has to keep the press that followed it.
        input.StartFrame();
        EXPECT_TRUE(kind.isDown(input)) << kind.name << ", pressed again";

        // Losing the focus forgets the tap as it releases what is held.
        input.OnEvent(kind.release);
        // The input was held, then released just above. This second press and its release leave a
        // tap pending with nothing held.
        input.OnEvent(kind.press);
        input.OnEvent(kind.release);
        // No frame is started before the check, so only the loss of focus can have cleared the
        // tap.
        input.OnEvent(PlainEvent(sf::Event::LostFocus));
        EXPECT_FALSE(kind.isDown(input)) << kind.name << ", focus lost";
    }
}

TEST(InputState, LosingTheFocusReleasesWhatIsHeldButNotTheAxes)
{
    // Events are accepted before any frame is started.
    InputState input;
    input.OnEvent(KeyEvent(sf::Keyboard::Left, true));
    input.OnEvent(MouseButtonEvent(sf::Mouse::Left, true));
    input.OnEvent(JoystickButtonEvent(1, 31, true));
    input.OnEvent(JoystickMoveEvent(1, sf::Joystick::Y, -40));

    input.OnEvent(PlainEvent(sf::Event::LostFocus));

    EXPECT_FALSE(input.IsKeyDown(sf::Keyboard::Left));
    EXPECT_FALSE(input.IsMouseButtonDown(sf::Mouse::Left));
    EXPECT_FALSE(input.IsJoystickButtonDown(1, 31));
    // An axis sends an event only when it moves, so resetting it here would lose the position of a
    // stick still pushed.
    EXPECT_EQ(input.GetJoystickAxis(1, sf::Joystick::Y), -40);
}

TEST(InputState, OnlyJoysticksZeroAndOneAreKept)
{
    InputState input;
    // SFML numbers joysticks from 0 to 7. The events of 2 and 7 are dropped and both read as at
    // rest.
    for (unsigned joystick : {0u, 1u, 2u, 7u})
    {
        input.OnEvent(JoystickButtonEvent(joystick, 3, true));
        input.OnEvent(JoystickMoveEvent(joystick, sf::Joystick::Z, 75));
    }
    // SFML allows 32 buttons, numbered 0 to 31, so 32 is the first one out of range.
    input.OnEvent(JoystickButtonEvent(0, 32, true));
    EXPECT_TRUE(input.IsJoystickButtonDown(0, 3));
    EXPECT_TRUE(input.IsJoystickButtonDown(1, 3));
    EXPECT_FALSE(input.IsJoystickButtonDown(2, 3));
    EXPECT_FALSE(input.IsJoystickButtonDown(0, 32));
    EXPECT_EQ(input.GetJoystickAxis(1, sf::Joystick::Z), 75);
    EXPECT_EQ(input.GetJoystickAxis(2, sf::Joystick::Z), 0);

    // A joystick unplugged is at rest.
    input.OnEvent(PlainEvent(sf::Event::JoystickDisconnected));
    EXPECT_FALSE(input.IsJoystickButtonDown(0, 3));
    EXPECT_EQ(input.GetJoystickAxis(0, sf::Joystick::Z), 0);
    // The event concerned joystick 0 only: the button pressed earlier on joystick 1 is still down.
    EXPECT_TRUE(input.IsJoystickButtonDown(1, 3));
}

TEST(InputState, TheHatReadsAsADirectionClockwiseFromUp)
{
    // Each axis runs from -100 to 100, with negative Y upwards, so (0, -100) is 0 degrees and
    // (100, 0) is 90. An angle of -1 means the hat is at rest.
    struct Case
    {
        float povX;
        float povY;
        float degrees;
    };
    // A slight push counts as rest: (10, -20) gives -1. The last case lies so close to up that its
    // angle, just under 360, rounds to 360 as a float; it has to read as 0, so that one direction
    // never has two values.
    const Case cases[] = {
        {0, 0, -1},       {0, -100, 0},   {100, -100, 45},   {100, 0, 90},  {100, 100, 135},      {0, 100, 180},
        {-100, 100, 225}, {-100, 0, 270}, {-100, -100, 315}, {10, -20, -1}, {-0.00001f, -100, 0}, // just left of up,
                                                                                                  // rounding to 360
    };
    for (const Case& c : cases)
    {
        InputState input;
        // Each axis arrives in its own event, so the angle has to come from the last values of
        // both, not from one event.
        input.OnEvent(JoystickMoveEvent(1, sf::Joystick::PovX, c.povX));
        input.OnEvent(JoystickMoveEvent(1, sf::Joystick::PovY, c.povY));
        EXPECT_FLOAT_EQ(input.GetJoystickHatAngle(1), c.degrees) << c.povX << ", " << c.povY;
        // The other joystick received nothing, so its hat stays at rest.
        EXPECT_EQ(input.GetJoystickHatAngle(0), -1);
    }
}
