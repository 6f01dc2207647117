// The player's menu and the keys it takes: what each line does with the keyboard, the mouse and a
// gamepad, and the controls page.
#include "launcher/PlayerMenu.h"

#include "instructions/InputNames.h"
#include "runtime/InputEvents.h"

#include <gtest/gtest.h>

namespace
{
using K = sf::Keyboard;

// Stands in for the launcher behind the menu. Full screen and scale are stored, so the menu reads
// back what it has just set; the other requests are only counted, so a test can tell that one was
// made and how often.
class FakeHost : public MenuHost
{
public:
    bool IsFullScreen() const override { return fullScreen; }
    void ToggleFullScreen() override { fullScreen = !fullScreen; }
    unsigned WindowScale() const override { return scale; }
    // A largest scale of 3 keeps the wrap short to test: from 1, three steps up go 2, 3 and back
    // to 1.
    unsigned LargestWindowScale() const override { return 3; }
    void SetWindowScale(unsigned factor) override { scale = factor; }
    void TakeScreenshot() override { ++screenshots; }
    void Resume() override { ++resumed; }
    void Quit() override { ++quit; }
    void SettingsChanged() override { ++changes; }

    bool fullScreen = false;
    unsigned scale = 1;
    int screenshots = 0, resumed = 0, quit = 0, changes = 0;
};

const sf::Vector2u windowSize{640, 480};

// Each test starts on an open menu with fresh settings. The constructor fills the game's keys
// before it chooses the player's keys, since that choice depends on them, and opens the menu last.
class PlayerMenuTest : public testing::Test
{
protected:
    PlayerMenuTest()
    {
        game.keys = {K::Left, K::Right, K::Space};
        keys = ChoosePlayerKeys(game, settings.controls);
        menu.Open();
    }

    void Press(K::Key key) { menu.OnEvent(KeyEvent(key), windowSize); }
    void Press(std::initializer_list<K::Key> pressed)
    {
        for (const K::Key key : pressed)
            Press(key);
    }
    // The line of that label on the page shown.
    int LineOf(const std::string& label) const
    {
        // The lines are asked for afresh at each call, because the page shown and its values
        // change during a test. A label that is not on the page gives -1.
        const std::vector<MenuLine> lines = menu.Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].label == label)
                return static_cast<int>(i);
        return -1;
    }
    // The line must be an index on the page shown: a -1 from LineOf would turn into a huge index
    // here.
    void Click(int line, sf::Mouse::Button button = sf::Mouse::Left)
    {
        // Laid out for the same window size that goes with the event below, and clicked in the
        // middle, so rounding to whole pixels cannot move the click onto a neighbour.
        const sf::FloatRect area = LayOutMenu(windowSize, menu.Lines().size()).lines[static_cast<std::size_t>(line)];
        sf::Event click;
        click.type = sf::Event::MouseButtonPressed;
        click.mouseButton = {button, static_cast<int>(area.left + area.width / 2),
                             static_cast<int>(area.top + area.height / 2)};
        menu.OnEvent(click, windowSize);
    }

    // The menu's initializer names the four members before it, so it must stay declared after
    // them.
    FakeHost host;
    PlayerSettings settings;
    GameInput game;
    PlayerKeys keys;
    PlayerMenu menu{host, settings, game, keys};
};
} // namespace

TEST(PlayerKeys, TheMenuAndShortcutsTakeOnlyKeysTheGameLeavesFree)
{
    Controls controls;
    GameInput game;
    PlayerKeys keys = ChoosePlayerKeys(game, controls);
    EXPECT_EQ(keys.menu, K::F10);
    EXPECT_TRUE(keys.altEnter);
    EXPECT_EQ(keys.fullScreen, K::F11);
    EXPECT_EQ(keys.screenshot, K::F12);

    // With F10 and F9 taken the menu falls back to F8. The left Alt alone rules out Alt+Enter, and
    // a taken F12 leaves the screenshot without a key instead of moving it to another.
    game.keys = {K::F10, K::F9, K::LAlt, K::F12};
    keys = ChoosePlayerKeys(game, controls);
    EXPECT_EQ(keys.menu, K::F8);
    EXPECT_FALSE(keys.altEnter);
    EXPECT_EQ(keys.fullScreen, K::F11);
    EXPECT_EQ(keys.screenshot, std::nullopt);

    // A key of the game moved onto F11 takes it; F10, moved away, is free again.
    controls.MoveKey(K::F10, K::F11, game);
    keys = ChoosePlayerKeys(game, controls);
    EXPECT_EQ(keys.menu, K::F10);
    EXPECT_EQ(keys.fullScreen, std::nullopt);

    // A game that computes its key names may read any key: only the keyboard's menu key is left.
    game.anyKey = true;
    keys = ChoosePlayerKeys(game, controls);
    EXPECT_EQ(keys.menu, std::nullopt);
    EXPECT_FALSE(keys.altEnter);
    EXPECT_TRUE(keys.OpensMenu(K::Menu));
    EXPECT_FALSE(keys.OpensMenu(K::F10));
}

TEST_F(PlayerMenuTest, TheKeyboardChoosesAndChangesEachLine)
{
    Press({K::Down, K::Enter}); // full screen
    EXPECT_TRUE(host.fullScreen);
    Press({K::Down, K::Right, K::Right}); // scale 1 -> 2 -> 3
    EXPECT_EQ(host.scale, 3u);
    Press(K::Right); // past the largest: back to 1
    EXPECT_EQ(host.scale, 1u);
    Press({K::Down, K::Enter}); // sound
    EXPECT_FALSE(settings.soundOn);
    // Two steps down from the starting volume of 100.
    Press({K::Down, K::Left, K::Left}); // volume
    EXPECT_EQ(settings.volume, 80u);
    Press({K::Down, K::Space}); // pause when the window loses the focus
    EXPECT_FALSE(settings.pauseUnfocused);
    Press({K::Down, K::Enter});
    EXPECT_EQ(host.screenshots, 1);
    // The four are the changes to the settings: sound once, volume twice, pause once. Full screen
    // and scale go through host calls of their own.
    EXPECT_EQ(host.changes, 4);
    Press({K::Up, K::Up, K::Up, K::Up, K::Up, K::Up, K::Up}); // wraps round to quit
    Press(K::Enter);
    EXPECT_EQ(host.quit, 1);
    // Escape and the menu's own key both resume, which makes two; quitting counted none.
    Press(K::Escape);
    Press(K::F10);
    EXPECT_EQ(host.resumed, 2);
}

TEST_F(PlayerMenuTest, TheMouseChoosesByClickAndTheRightButtonTurnsBack)
{
    Click(LineOf("Volume"));
    EXPECT_EQ(settings.volume, 0u); // 100 and more wraps to 0
    // The right button steps the other way, so from 0 it wraps back to 100.
    Click(LineOf("Volume"), sf::Mouse::Right);
    EXPECT_EQ(settings.volume, 100u);
    // A click also moves the choice to the line clicked, as the arrows would.
    EXPECT_EQ(menu.Chosen(), LineOf("Volume"));
    Click(LineOf("Resume"));
    EXPECT_EQ(host.resumed, 1);
    // Outside the lines nothing happens.
    sf::Event click;
    click.type = sf::Event::MouseButtonPressed;
    click.mouseButton = {sf::Mouse::Left, 2, 2};
    menu.OnEvent(click, windowSize);
    EXPECT_EQ(host.resumed, 1);
}

TEST_F(PlayerMenuTest, TheGamepadMovesOnceAPushAndChoosesWithTheSouthButton)
{
    const auto pad = [this](const sf::Event& event) { menu.OnEvent(event, windowSize); };
    pad(JoystickMoveEvent(0, sf::Joystick::PovY, 100));
    pad(JoystickMoveEvent(0, sf::Joystick::PovY, 100)); // still held: one move
    EXPECT_EQ(menu.Chosen(), 1);
    // Only the return to 0 ends the push, after which a new one counts as another move.
    pad(JoystickMoveEvent(0, sf::Joystick::PovY, 0));
    pad(JoystickMoveEvent(0, sf::Joystick::Y, 70)); // the stick too
    EXPECT_EQ(menu.Chosen(), 2);
    pad(JoystickMoveEvent(0, sf::Joystick::X, 90)); // right: the scale grows
    EXPECT_EQ(host.scale, 2u);
    pad(JoystickButtonEvent(0, padBackButton));
    EXPECT_EQ(host.resumed, 1);
    pad(JoystickButtonEvent(0, padChooseButton)); // the scale line again: grows
    EXPECT_EQ(host.scale, 3u);
}

TEST_F(PlayerMenuTest, TheControlsPageMovesAKeyAndGivesItGamepadInputs)
{
    Click(LineOf("Controls"));
    ASSERT_EQ(menu.Title(), "Controls");
    ASSERT_EQ(LineOf("Left"), 0);
    ASSERT_EQ(LineOf("Space"), 2);
    Click(LineOf("Space"));
    Press(K::F10); // the menu's own key cannot be given away
    EXPECT_NE(menu.Hint().find("opens this menu"), std::string::npos);
    // No second click is needed: the refused F10 left the line waiting for a key, and X is the
    // next one.
    Press(K::X);
    EXPECT_EQ(settings.controls.KeyFor(K::Space), K::X);
    EXPECT_EQ(menu.Lines()[2].value, "x");

    Click(LineOf("Space"));
    menu.OnEvent(JoystickButtonEvent(0, 3), windowSize);
    // The map goes from gamepad input to the game's key, so it names Space and not the X that now
    // stands for it.
    EXPECT_EQ(settings.controls.Pad().at(PadInput::Button(3)), K::Space);
    EXPECT_TRUE(settings.padChanged);
    Click(LineOf("Left"));
    menu.OnEvent(JoystickMoveEvent(0, sf::Joystick::U, -90), windowSize);
    // The value lists the keyboard's key first, then the gamepad inputs given to it. The input was
    // added and the key Left kept.
    EXPECT_EQ(menu.Lines()[0].value, "Left, right stick left");

    Click(LineOf("Space"));
    // While a line waits for a key, Escape ends only the wait. The page stays, so the next click
    // finds its line there.
    Press(K::Escape); // leaves it as it was
    EXPECT_EQ(settings.controls.KeyFor(K::Space), K::X);
    Click(LineOf("Reset the controls"));
    EXPECT_EQ(settings.controls.KeyFor(K::Space), K::Space);
    EXPECT_EQ(settings.controls.Pad(), Controls::DefaultPad());
    EXPECT_FALSE(settings.padChanged);
    // With nothing waiting, Escape goes back one page instead of resuming, and the line that led
    // here is chosen again.
    Press(K::Escape);
    EXPECT_EQ(menu.Title(), "Paused");
    EXPECT_EQ(menu.Chosen(), LineOf("Controls"));
}

TEST(MenuLayout, EveryLineFitsTheWindowWhateverItsSize)
{
    // The sizes run from a window too small for a comfortable menu to a large one.
    for (const sf::Vector2u size : {sf::Vector2u{200, 150}, sf::Vector2u{640, 480}, sf::Vector2u{1920, 1080}})
    {
        const MenuLayout layout = LayOutMenu(size, 9);
        EXPECT_GE(layout.panel.left, 0);
        EXPECT_GE(layout.panel.top, 0);
        EXPECT_LE(layout.panel.left + layout.panel.width, static_cast<float>(size.x));
        // The lines go downwards, so the bottom of the last one stands for them all.
        EXPECT_LE(layout.lines.back().top + layout.lines.back().height, static_cast<float>(size.y)) << size.x;
        EXPECT_LE(layout.hintAt.y + layout.characterSize, static_cast<float>(size.y));
    }
}
