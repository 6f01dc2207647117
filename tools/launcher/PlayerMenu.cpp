/*
 * Turns window events into moves and choices in the menu of a paused game, and supplies the text
 * and layout to draw it with. OnEvent sends keyboard, mouse and gamepad input to Move or Act, and
 * Act passes the action to the page in view; while a key is being bound, Bind takes the event
 * instead. The page, the chosen line and the notice are the state they share. A changed setting is
 * written to the shared PlayerSettings first, and only then is the host told.
 */
#include "launcher/PlayerMenu.h"

#include "instructions/InputNames.h"

#include <algorithm>
#include <cmath>

namespace
{
// The lines of the main page, in order.
enum MainLine
{
    // Each value is the index of its line in Lines(), and the chosen line is compared with it, so
    // a line added or moved here must be added or moved there too.
    resumeLine,
    fullScreenLine,
    scaleLine,
    soundLine,
    volumeLine,
    pauseLine,
    screenshotLine,
    controlsLine,
    quitLine,
    mainLineCount,
};

// In percent; ten steps lead from 0 to 100.
constexpr unsigned volumeStep = 10;

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

// "A" and "B" give "A, B"; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : ", ") + part;
    return joined;
}

// The menu's own moves on the d-pad and the left stick: -1 or 1 along the axis, 0 for no move.
bool IsVertical(sf::Joystick::Axis axis)
{
    return axis == sf::Joystick::Y || axis == sf::Joystick::PovY;
}

bool IsHorizontal(sf::Joystick::Axis axis)
{
    return axis == sf::Joystick::X || axis == sf::Joystick::PovX;
}
} // namespace

// Everything is measured in line heights: the smaller of what the window's height and width allow,
// kept between 8 and 44 pixels. With 640 by 480 and nine lines there are 13 rows; the height
// allows 432 / 13, about 33.2, the width about 45.7, so 33.2 is taken.
MenuLayout LayOutMenu(sf::Vector2u windowSize, std::size_t lineCount)
{
    const auto width = static_cast<float>(windowSize.x);
    const auto height = static_cast<float>(windowSize.y);
    const auto rows = static_cast<float>(lineCount + 4); // the title and the hint take two each
    MenuLayout layout;
    layout.lineHeight = std::clamp(std::min(height * 0.9f / rows, width / 14), 8.f, 44.f);
    // The cast drops the fraction: a line height of 33.2 gives 20.6, so size 20.
    layout.characterSize = static_cast<unsigned>(std::max(layout.lineHeight * 0.62f, 6.f));
    const float panelWidth = std::min(width * 0.94f, layout.lineHeight * 24);
    const float panelHeight = layout.lineHeight * rows;
    // Centred, except that the top stays at 0 when the panel is taller than the window, which the
    // least line height makes possible; the title then remains in view.
    layout.panel = {(width - panelWidth) / 2, std::max((height - panelHeight) / 2, 0.f), panelWidth, panelHeight};
    const float left = layout.panel.left + layout.lineHeight * 0.6f;
    layout.titleAt = {left, layout.panel.top + layout.lineHeight * 0.5f};
    for (std::size_t i = 0; i < lineCount; ++i)
        layout.lines.push_back({layout.panel.left, layout.panel.top + layout.lineHeight * (2 + static_cast<float>(i)),
                                panelWidth, layout.lineHeight});
    layout.hintAt = {left, layout.panel.top + layout.lineHeight * (2.5f + static_cast<float>(lineCount))};
    return layout;
}

PlayerMenu::PlayerMenu(MenuHost& host, PlayerSettings& settings, const GameInput& game, const PlayerKeys& keys)
    : host(host), settings(settings), game(game), keys(keys)
{
}

void PlayerMenu::Open()
{
    page = Page::Main;
    chosen = 0;
    notice.clear();
    // A push remembered from an earlier visit would otherwise swallow the first push of this one.
    padWays.clear();
}

// Sorted by the names shown. Lines and ActOnControls both index this list, so they must both take
// it from here for a line to stand for the same key.
std::vector<sf::Keyboard::Key> PlayerMenu::GameKeys() const
{
    std::vector<sf::Keyboard::Key> sorted(game.keys.begin(), game.keys.end());
    std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return KeyName(a) < KeyName(b); });
    return sorted;
}

std::string PlayerMenu::Title() const
{
    return page == Page::Main ? "Paused" : "Controls";
}

std::vector<MenuLine> PlayerMenu::Lines() const
{
    if (page == Page::Main)
    {
        // The host gives 0 when the size is no whole factor, shown as "as resized".
        const unsigned scale = host.WindowScale();
        return {
            {"Resume", keys.MenuKeyName()},
            {"Full screen", std::string(OnOff(host.IsFullScreen())) + (keys.altEnter ? "  (Alt+Enter)" : "")},
            {"Window scale", scale ? std::to_string(scale) + "\u00d7" : "as resized"},
            {"Sound", OnOff(settings.soundOn)},
            {"Volume", std::to_string(settings.volume) + "%"},
            {"Pause when the window loses the focus", OnOff(settings.pauseUnfocused)},
            {"Screenshot", keys.screenshot ? KeyName(*keys.screenshot) : ""},
            {"Controls", ""},
            {"Quit", ""},
        };
    }
    std::vector<MenuLine> lines;
    for (const sf::Keyboard::Key key : GameKeys())
    {
        std::vector<std::string> pad;
        for (const PadInput& input : settings.controls.PadInputsFor(key))
            pad.push_back(PadInputLabel(input));
        // The key that presses it now comes first, then its gamepad inputs, if it has some.
        const std::string value = KeyName(settings.controls.KeyFor(key)) + (pad.empty() ? "" : ", " + Joined(pad));
        lines.push_back(
            {KeyName(key), page == Page::Binding && key == binding ? "press a key or a gamepad input" : value});
    }
    lines.push_back({"Reset the controls", ""});
    lines.push_back({"Back", ""});
    return lines;
}

std::string PlayerMenu::Hint() const
{
    // A notice hides the page's own hint until Move, Act or Open clears it.
    if (!notice.empty())
        return notice;
    switch (page)
    {
    case Page::Main:
        return "Arrows or d-pad to choose, Return or the south button, Escape to play on";
    case Page::Controls:
        return game.anyKey ? "The game may read other keys than these: it computes the names of some"
                           : "Return to move a key of the game to another key or a gamepad input";
    case Page::Binding:
        return "Escape leaves it as it was; Delete takes its gamepad inputs away";
    }
    return "";
}

void PlayerMenu::OnEvent(const sf::Event& event, sf::Vector2u windowSize)
{
    // Comes before the other cases: the arrows, Return and the gamepad buttons must be free to be
    // bound here, not move in the menu.
    if (page == Page::Binding)
    {
        Bind(event);
        return;
    }
    switch (event.type)
    {
    case sf::Event::KeyPressed:
        OnKey(event.key.code);
        break;
    case sf::Event::MouseMoved:
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseWheelScrolled:
        OnMouse(event, windowSize);
        break;
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickMoved:
        OnPad(event);
        break;
    default:
        break;
    }
}

// The key that opens the menu also closes it, from the main page or the controls.
void PlayerMenu::OnKey(sf::Keyboard::Key key)
{
    using K = sf::Keyboard;
    if (key == K::Up || key == K::Down)
        Move(key == K::Up ? -1 : 1);
    else if (key == K::Left || key == K::Right)
        Act(key == K::Left ? Action::Less : Action::More);
    else if (key == K::Enter || key == K::Space)
        Act(Action::Choose);
    else if (key == K::Escape || key == K::Backspace)
        Act(Action::Back);
    else if (keys.OpensMenu(key))
        host.Resume();
}

// Lays the lines out anew at each call, so a resized window or another page needs no update. Gives
// -1 over the title, the hint and all around the lines.
int PlayerMenu::LineAt(sf::Vector2f point, sf::Vector2u windowSize) const
{
    const MenuLayout layout = LayOutMenu(windowSize, Lines().size());
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        if (layout.lines[i].contains(point))
            return static_cast<int>(i);
    return -1;
}

void PlayerMenu::OnMouse(const sf::Event& event, sf::Vector2u windowSize)
{
    sf::Vector2f point;
    if (event.type == sf::Event::MouseMoved)
        point = {static_cast<float>(event.mouseMove.x), static_cast<float>(event.mouseMove.y)};
    else if (event.type == sf::Event::MouseButtonPressed)
        point = {static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y)};
    else
        point = {static_cast<float>(event.mouseWheelScroll.x), static_cast<float>(event.mouseWheelScroll.y)};
    const int line = LineAt(point, windowSize);
    // Off the lines the chosen one stays, and a click does nothing.
    if (line < 0)
        return;
    chosen = line;
    // The right button steps a setting back; on a line without a value, Less changes nothing.
    if (event.type == sf::Event::MouseButtonPressed)
        Act(event.mouseButton.button == sf::Mouse::Right ? Action::Less : Action::Choose);
    else if (event.type == sf::Event::MouseWheelScrolled)
        Act(event.mouseWheelScroll.delta > 0 ? Action::More : Action::Less);
}

void PlayerMenu::OnPad(const sf::Event& event)
{
    if (event.type == sf::Event::JoystickButtonPressed)
    {
        const unsigned button = event.joystickButton.button;
        if (button == padChooseButton)
            Act(Action::Choose);
        else if (button == padBackButton)
            Act(Action::Back);
        else if (button == padGuideButton || button == padSelectButton)
            host.Resume();
        return;
    }
    const sf::Joystick::Axis axis = event.joystickMove.axis;
    if (!IsVertical(axis) && !IsHorizontal(axis))
        return;
    // Both directions are looked at for each event, as a stick thrown from one side to the other
    // ends one push and starts the other at once.
    for (const bool plus : {false, true})
    {
        const std::pair<unsigned, PadInput> way{event.joystickMove.joystickId, PadInput::Axis(axis, plus)};
        const bool was = padWays.count(way) > 0;
        const bool now = ControlEvents::AxisPressed(event.joystickMove.position, plus, was);
        // A stick sends many events while it is held; only a change of state acts, so one push
        // makes one step.
        if (now == was)
            continue;
        if (!now)
        {
            padWays.erase(way);
            continue;
        }
        padWays.insert(way);
        if (IsVertical(axis))
            Move(plus ? 1 : -1);
        else
            Act(plus ? Action::More : Action::Less);
    }
}

void PlayerMenu::Move(int step)
{
    const int count = static_cast<int>(Lines().size());
    chosen = (chosen + step + count) % count;
    notice.clear();
}

void PlayerMenu::Act(Action action)
{
    // Cleared before the page acts, so that a notice set by that action stays.
    notice.clear();
    if (page == Page::Main)
        ActOnMain(action);
    else
        ActOnControls(action);
}

void PlayerMenu::Adjust(int step)
{
    switch (chosen)
    {
    case fullScreenLine:
        host.ToggleFullScreen();
        break;
    case scaleLine:
    {
        const int largest = static_cast<int>(host.LargestWindowScale());
        // A scale of 0 counts as 1. The step then wraps within 1 to the largest: with 4 as the
        // largest, less than 1 gives (0 - 1 + 4) % 4 + 1 = 4, and more than 4 gives 1.
        const int now = static_cast<int>(std::max(host.WindowScale(), 1u));
        host.SetWindowScale(static_cast<unsigned>((now - 1 + step + largest) % largest + 1));
        break;
    }
    case soundLine:
        settings.soundOn = !settings.soundOn;
        host.SettingsChanged();
        break;
    case volumeLine:
    {
        // Computed as a signed number, since a step below 0 would wrap around in an unsigned one.
        // Past either end it goes to the other: 95 and a step up make 105, so 0; 0 and a step down
        // make -10, so 100.
        const int volume = static_cast<int>(settings.volume) + step * static_cast<int>(volumeStep);
        settings.volume = static_cast<unsigned>(volume < 0 ? 100 : volume > 100 ? 0 : volume);
        host.SettingsChanged();
        break;
    }
    case pauseLine:
        settings.pauseUnfocused = !settings.pauseUnfocused;
        host.SettingsChanged();
        break;
    default:
        break;
    }
}

void PlayerMenu::ActOnMain(Action action)
{
    if (action == Action::Back)
        return host.Resume();
    if (action != Action::Choose)
        return Adjust(action == Action::Less ? -1 : 1);
    switch (chosen)
    {
    case resumeLine:
        host.Resume();
        break;
    case screenshotLine:
        host.TakeScreenshot();
        break;
    case controlsLine:
        page = Page::Controls;
        chosen = 0;
        break;
    case quitLine:
        host.Quit();
        break;
    default:
        // Choosing a setting is a step up, and as the values wrap around, Return or a click alone
        // can reach each step.
        Adjust(1);
        break;
    }
}

void PlayerMenu::ActOnControls(Action action)
{
    const std::vector<sf::Keyboard::Key> gameKeys = GameKeys();
    const int keyCount = static_cast<int>(gameKeys.size());
    if (action == Action::Back || (action == Action::Choose && chosen == keyCount + 1))
    {
        page = Page::Main;
        // Back on the line that led here.
        chosen = controlsLine;
    }
    else if (action != Action::Choose)
        return;
    else if (chosen == keyCount)
    {
        settings.controls.Reset(Controls::StartingPad(game));
        // Bind sets this when the player changes a gamepad input; after a reset the starting ones
        // hold again.
        settings.padChanged = false;
        host.SettingsChanged();
        notice = "Every key presses itself again";
    }
    else if (chosen < keyCount)
    {
        // Kept as a key, not as a line, since Bind and Lines both need it while the page waits.
        binding = gameKeys[static_cast<std::size_t>(chosen)];
        page = Page::Binding;
    }
}

// Waits for an event that settles the binding. Mouse events, key releases and slight stick moves
// are passed over, and a refused key leaves a notice and goes on waiting. Delete, an accepted key
// and a gamepad input run on to the end, which returns to the controls and reports the change.
void PlayerMenu::Bind(const sf::Event& event)
{
    const std::string gameKey = KeyName(binding);
    std::optional<PadInput> input;
    if (event.type == sf::Event::KeyPressed)
    {
        const sf::Keyboard::Key key = event.key.code;
        // Tested before the rest, like Delete below, so neither can be bound to a key of the game
        // here.
        if (key == sf::Keyboard::Escape)
        {
            // Nothing changed, so the host is not told.
            page = Page::Controls;
            return;
        }
        if (key == sf::Keyboard::Delete)
        {
            settings.controls.ClearPad(binding);
            settings.padChanged = true;
            notice = "No gamepad input presses " + gameKey + " now";
        }
        else if (keys.Takes(key))
        {
            notice = (keys.OpensMenu(key) ? "That key opens this menu" : "That key is a shortcut of the player's") +
                     std::string(": choose another for ") + gameKey;
            return;
        }
        else if (KeyName(key).empty())
        {
            // An empty name marks a key that the game has no way to ask for.
            notice = "Games cannot read that key: choose another for " + gameKey;
            return;
        }
        else
        {
            settings.controls.MoveKey(binding, key, game);
            notice = gameKey + " is pressed with " + KeyName(key) + " now";
        }
    }
    else if (event.type == sf::Event::JoystickButtonPressed)
        input = PadInput::Button(event.joystickButton.button);
    else if (event.type == sf::Event::JoystickMoved && std::abs(event.joystickMove.position) >= padPressedAt)
        input = PadInput::Axis(event.joystickMove.axis, event.joystickMove.position > 0);
    else
        return;
    // Only the gamepad branches fill this; the key branches have done their change already.
    if (input)
    {
        settings.controls.SetPad(*input, binding);
        settings.padChanged = true;
        notice = gameKey + " is pressed with " + PadInputLabel(*input) + " too";
        // The stick or d-pad just pushed must come back before it moves in the menu.
        if (input->kind != PadInput::Kind::Button)
            padWays.insert({event.joystickMove.joystickId, *input});
    }
    page = Page::Controls;
    host.SettingsChanged();
}
