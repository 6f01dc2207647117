// The controls: keys of the game moved to other keys, gamepads pressing keys, and the file that
// keeps them in the game's home.
#include "launcher/Controls.h"
#include "launcher/PlayerSettings.h"
#include "player/TestFiles.h"
#include "runtime/InputEvents.h"

#include <gtest/gtest.h>

namespace
{
using K = sf::Keyboard;
using J = sf::Joystick;

// Each event the game gets, as "+Left" for a key pressed and "-Left" for a key released, and the
// joystick's own events as "joystick".
class ControlEventsTest : public testing::Test
{
protected:
    // The events go one by one through the same translator, so keys held at the end of one call
    // are still held in the next. One event may give the game none, one or several.
    std::vector<std::string> Game(const std::vector<sf::Event>& events)
    {
        std::vector<sf::Event> toGame;
        for (const sf::Event& event : events)
            translated.Translate(event, toGame);
        return Written(toGame);
    }

    // Keys are written as their numeric codes, in the same form Down and Up build. Everything that
    // is neither a key nor a mouse button release becomes "joystick", a mouse button press
    // included.
    static std::vector<std::string> Written(const std::vector<sf::Event>& events)
    {
        std::vector<std::string> written;
        for (const sf::Event& event : events)
            if (event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased)
                written.push_back((event.type == sf::Event::KeyPressed ? "+" : "-") +
                                  std::to_string(static_cast<int>(event.key.code)));
            else if (event.type == sf::Event::MouseButtonReleased)
                written.push_back("-mouse");
            else
                written.push_back("joystick");
        return written;
    }

    static std::string Down(K::Key key) { return "+" + std::to_string(static_cast<int>(key)); }
    static std::string Up(K::Key key) { return "-" + std::to_string(static_cast<int>(key)); }

    Controls controls;
    // Built from controls, so it must be declared after them. It follows later changes: the tests
    // move keys after construction and the next event is translated with the new mapping.
    ControlEvents translated{controls};
    // The keys this game uses, passed to MoveKey so that it can tell when a new key is already
    // taken.
    GameInput game{{K::Space, K::Up, K::Down}};
};
} // namespace

TEST_F(ControlEventsTest, AMovedKeyIsPressedByItsNewKeyOnly)
{
    // X now arrives as Space, while the Space key itself gives the game nothing. Keys that were
    // not moved, such as A, pass unchanged.
    controls.MoveKey(K::Space, K::X, game);
    EXPECT_EQ(Game({KeyEvent(K::X), KeyEvent(K::X, false)}), (std::vector<std::string>{Down(K::Space), Up(K::Space)}));
    EXPECT_TRUE(Game({KeyEvent(K::Space), KeyEvent(K::Space, false)}).empty());
    EXPECT_EQ(Game({KeyEvent(K::A)}), (std::vector<std::string>{Down(K::A)}));
}

TEST_F(ControlEventsTest, MovingOntoAnotherKeyOfTheGameSwapsThem)
{
    controls.MoveKey(K::Up, K::W, game);
    controls.MoveKey(K::Down, K::W, game); // W pressed Up: Up takes the key Down had
    EXPECT_EQ(controls.KeyFor(K::Down), K::W);
    EXPECT_EQ(controls.KeyFor(K::Up), K::Down);
    // After the swap Down is on W and Up is on the Down key, so the Up key presses nothing.
    EXPECT_EQ(controls.GameKeyOf(K::Up), std::nullopt);
    // Moved back to itself, a key is no longer moved.
    controls.MoveKey(K::Up, K::Up, game);
    controls.MoveKey(K::Down, K::Down, game);
    EXPECT_TRUE(controls.MovedKeys().empty());
}

TEST_F(ControlEventsTest, AKeyReleasedLetsGoOfWhatItPressedWhateverTheMappingSince)
{
    // X went down as X before the mapping changed, so its release must be sent as X. Sent as
    // Space, it would leave X held in the game for good.
    EXPECT_EQ(Game({KeyEvent(K::X)}), (std::vector<std::string>{Down(K::X)}));
    controls.MoveKey(K::Space, K::X, game);
    EXPECT_EQ(Game({KeyEvent(K::X, false)}), (std::vector<std::string>{Up(K::X)}));
}

TEST_F(ControlEventsTest, TheDefaultGamepadPressesTheArrowsSpaceAndReturn)
{
    controls.SetPadMapping(Controls::DefaultPad());
    const std::vector<std::string> read = Game({
        JoystickMoveEvent(0, J::PovX, -100),                               // d-pad left
        JoystickMoveEvent(0, J::X, -80),                                   // and the stick: Left stays down
        JoystickMoveEvent(0, J::PovX, 0), JoystickMoveEvent(0, J::X, -40), // past the way back only below 30
        JoystickMoveEvent(0, J::X, -10), JoystickButtonEvent(0, 0), JoystickButtonEvent(0, 7),
        JoystickButtonEvent(0, 0, false), JoystickMoveEvent(1, J::Y, 100), // the second gamepad too
    });
    // The joystick's own event comes first, then the key it presses or releases. Left goes down
    // once for the d-pad and stays down when the d-pad centres, because the stick still holds it.
    // At -40 the stick has not come back far enough to let go; at -10 it has. The gap between the
    // two levels keeps a trembling stick from pressing repeatedly.
    EXPECT_EQ(read, (std::vector<std::string>{"joystick", Down(K::Left), "joystick", "joystick", "joystick", "joystick",
                                              Up(K::Left), "joystick", Down(K::Space), "joystick", Down(K::Enter),
                                              "joystick", Up(K::Space), "joystick", Down(K::Down)}));
}

TEST_F(ControlEventsTest, AKeyHeldByTheKeyboardAndTheGamepadIsUpWhenBothLetGo)
{
    // A key counts as held while at least one source holds it: the button adds no second press,
    // and the keyboard's release sends nothing until the button is let go too.
    controls.SetPadMapping(Controls::DefaultPad());
    EXPECT_EQ(Game({KeyEvent(K::Space), JoystickButtonEvent(0, 0), KeyEvent(K::Space, false)}),
              (std::vector<std::string>{Down(K::Space), "joystick"}));
    EXPECT_EQ(Game({JoystickButtonEvent(0, 0, false)}), (std::vector<std::string>{"joystick", Up(K::Space)}));
}

TEST_F(ControlEventsTest, ReleaseAllLetsGoOfEverythingTheGameHolds)
{
    controls.SetPadMapping(Controls::DefaultPad());
    // Button 3 presses no key in the default mapping, so only its own joystick release is expected
    // later. The stick at 90 holds Down.
    Game(
        {KeyEvent(K::A), MouseButtonEvent(sf::Mouse::Left), JoystickButtonEvent(0, 3), JoystickMoveEvent(0, J::Y, 90)});
    std::vector<sf::Event> releases;
    // The held keys, the mouse button and the gamepad button are released, but no event is made
    // for the stick's position. What was held is then forgotten, so the next stick event past the
    // threshold, 95 here, presses Down again.
    translated.ReleaseAll(releases);
    std::vector<std::string> written = Written(releases);
    // Both lists are sorted because the order of the releases does not matter.
    std::sort(written.begin(), written.end());
    std::vector<std::string> expected{Up(K::A), Up(K::Down), "-mouse", "joystick"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    // The stick still pushed presses Down again only once it came back and went again.
    EXPECT_EQ(Game({JoystickMoveEvent(0, J::Y, 95)}), (std::vector<std::string>{"joystick", Down(K::Down)}));
}

TEST(PlayerSettings, WrittenAndReadBackInTheGamesHome)
{
    TempDirectory home;
    const std::string file = home / playerSettingsName;
    // The file does not exist yet in the new directory, so this reads the defaults, with the pad
    // mapping passed in.
    PlayerSettings settings = ReadPlayerSettings(file, Controls::DefaultPad());
    EXPECT_TRUE(settings.soundOn);
    EXPECT_EQ(settings.volume, 100u);
    EXPECT_TRUE(settings.pauseUnfocused);
    EXPECT_EQ(settings.controls.Pad(), Controls::DefaultPad());

    settings.soundOn = false;
    settings.volume = 40;
    settings.pauseUnfocused = false;
    settings.controls.MoveKey(K::Space, K::X, GameInput{{K::Space}});
    settings.controls.SetPad(PadInput::Button(2), K::Z);
    // Enter is on the default pad. Clearing it must survive the reading below, which gets the
    // default pad again and must not bring Enter back from it.
    settings.controls.ClearPad(K::Enter);
    // The changes above were made on the controls, so this flag of the settings is set separately.
    settings.padChanged = true;
    std::string error;
    ASSERT_TRUE(WritePlayerSettings(file, settings, error)) << error;

    const PlayerSettings read = ReadPlayerSettings(file, Controls::DefaultPad());
    EXPECT_FALSE(read.soundOn);
    EXPECT_EQ(read.volume, 40u);
    EXPECT_FALSE(read.pauseUnfocused);
    EXPECT_EQ(read.controls.MovedKeys(), settings.controls.MovedKeys());
    EXPECT_EQ(read.controls.Pad(), settings.controls.Pad());
    EXPECT_TRUE(read.controls.PadInputsFor(K::Enter).empty());
}

TEST(PlayerSettings, LinesThatCannotBeReadAreLeftOut)
{
    TempDirectory home;
    const std::string file = home / playerSettingsName;
    // Each bad line is skipped alone and leaves its default: sound stays on and no pad input is
    // added. The valid line comes last to show that reading goes on after the bad ones. It names
    // the game's key first and then the key that presses it, here in lower case.
    WriteFile(file, "volume 250\nsound maybe\nkey Nothing a\npad button99 Space\npad Q+ Left\nkey Left q\n");
    // Starts from an empty pad mapping, so a bad pad line that was accepted would show.
    const PlayerSettings read = ReadPlayerSettings(file, {});
    EXPECT_EQ(read.volume, 100u); // at most 100
    EXPECT_TRUE(read.soundOn);
    EXPECT_EQ(read.controls.MovedKeys(), (std::map<K::Key, K::Key>{{K::Left, K::Q}}));
    EXPECT_TRUE(read.controls.Pad().empty());
}
