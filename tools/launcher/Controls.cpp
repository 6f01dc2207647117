/*
 * Maps the player's keys and joystick inputs to the keys a game reads, and rewrites window events
 * accordingly. Controls holds the mapping; ControlEvents looks each press up in it and passes it
 * to Hold, which keeps, for each game key, the set of inputs holding it down. A game key therefore
 * goes down with its first holder and up with its last. What is held is remembered apart from the
 * mapping, so that ReleaseAll can let go of everything the game was told is down.
 */
#include "launcher/Controls.h"

#include <algorithm>

namespace
{
using Key = sf::Keyboard::Key;

constexpr unsigned startButton = 7;

const char* AxisWay(sf::Joystick::Axis axis, bool plus)
{
    const bool vertical = axis == sf::Joystick::Y || axis == sf::Joystick::PovY || axis == sf::Joystick::R;
    if (vertical)
        return plus ? "down" : "up";
    return plus ? "right" : "left";
}

// Each input of each joystick holds keys on its own.
int PadHolder(unsigned joystick, const PadInput& input)
{
    // Numbers start at KeyCount, above the codes of real keys, so pad and keyboard holders share
    // one set without clashing. Button 7 of joystick 1 gives KeyCount + 1000 + kind * 100 + 7; an
    // index must stay below 100 to keep the kinds apart.
    return sf::Keyboard::KeyCount + static_cast<int>(joystick) * 1000 + static_cast<int>(input.kind) * 100 +
           static_cast<int>(input.index);
}
} // namespace

std::string PadInputLabel(const PadInput& input)
{
    if (input.kind == PadInput::Kind::Button)
    {
        const std::string number = "button " + std::to_string(input.index);
        if (input.index == padChooseButton)
            return number + " (south)";
        if (input.index == startButton)
            return number + " (start)";
        return number;
    }
    const auto axis = static_cast<sf::Joystick::Axis>(input.index);
    const bool plus = input.kind == PadInput::Kind::AxisPlus;
    switch (axis)
    {
    case sf::Joystick::X:
    case sf::Joystick::Y:
        return std::string("left stick ") + AxisWay(axis, plus);
    case sf::Joystick::U:
    case sf::Joystick::R:
        return std::string("right stick ") + AxisWay(axis, plus);
    case sf::Joystick::PovX:
    case sf::Joystick::PovY:
        return std::string("d-pad ") + AxisWay(axis, plus);
    default:
        return std::string("axis ") + (axis == sf::Joystick::Z ? "Z" : "V") + (plus ? "+" : "-");
    }
}

std::map<PadInput, Key> Controls::DefaultPad()
{
    using J = sf::Joystick;
    std::map<PadInput, Key> mapping;
    // The d-pad and the left stick drive the same keys; Hold sorts out the two being pushed
    // together.
    for (const J::Axis horizontal : {J::PovX, J::X})
    {
        mapping[PadInput::Axis(horizontal, false)] = sf::Keyboard::Left;
        mapping[PadInput::Axis(horizontal, true)] = sf::Keyboard::Right;
    }
    for (const J::Axis vertical : {J::PovY, J::Y})
    {
        mapping[PadInput::Axis(vertical, false)] = sf::Keyboard::Up;
        mapping[PadInput::Axis(vertical, true)] = sf::Keyboard::Down;
    }
    mapping[PadInput::Button(padChooseButton)] = sf::Keyboard::Space;
    mapping[PadInput::Button(startButton)] = sf::Keyboard::Enter;
    return mapping;
}

std::map<PadInput, Key> Controls::StartingPad(const GameInput& game)
{
    // A game that reads joysticks starts with no pad mapping: it receives the raw joystick events
    // anyway, and mapped keys would come on top of them.
    return game.joysticks ? std::map<PadInput, Key>{} : DefaultPad();
}

Key Controls::KeyFor(Key gameKey) const
{
    const auto found = moved.find(gameKey);
    return found != moved.end() ? found->second : gameKey;
}

std::optional<Key> Controls::GameKeyOf(Key pressed) const
{
    // Moved keys are searched first, since a key that something was moved to no longer stands for
    // itself. With Up moved to W, pressing W gives Up and pressing Up gives nothing, unless
    // another game key was moved there.
    for (const auto& [gameKey, key] : moved)
        if (key == pressed)
            return gameKey;
    if (moved.count(pressed))
        return std::nullopt;
    return pressed;
}

void Controls::MoveKey(Key gameKey, Key pressedWith, const GameInput& game)
{
    const Key before = KeyFor(gameKey);
    if (before == pressedWith)
        return;
    const std::optional<Key> other = GameKeyOf(pressedWith);
    // When the game reads the key that loses its place, the two swap: moving Up to W in a game
    // that also reads W leaves W pressed with Up. A key the game does not read just goes back to
    // itself.
    if (other && *other != gameKey && game.Reads(*other))
        SetMoved(*other, before);
    else if (other && *other != gameKey)
        moved.erase(*other);
    // Comes last, because GameKeyOf and KeyFor above must see the mapping as it was before the
    // move.
    SetMoved(gameKey, pressedWith);
}

void Controls::SetMoved(Key gameKey, Key pressedWith)
{
    // A key pressed by itself is not moved.
    if (gameKey == pressedWith)
        moved.erase(gameKey);
    else
        moved[gameKey] = pressedWith;
}

void Controls::ClearPad(Key gameKey)
{
    // erase hands back the following entry, which keeps the iterator valid while entries are
    // removed.
    for (auto entry = pad.begin(); entry != pad.end();)
        entry = entry->second == gameKey ? pad.erase(entry) : std::next(entry);
}

std::vector<PadInput> Controls::PadInputsFor(Key gameKey) const
{
    std::vector<PadInput> inputs;
    for (const auto& [input, key] : pad)
        if (key == gameKey)
            inputs.push_back(input);
    return inputs;
}

void Controls::Reset(std::map<PadInput, Key> padMapping)
{
    moved.clear();
    pad = std::move(padMapping);
}

bool ControlEvents::AxisPressed(float position, bool plus, bool wasPressed)
{
    // Turning the sign for the minus way lets one comparison serve both: a position of -80 counts
    // as 80 towards minus. The threshold depends on the present state, so pressing and releasing
    // can happen at different positions.
    const float way = plus ? position : -position;
    return way >= (wasPressed ? padReleasedAt : padPressedAt);
}

void ControlEvents::Translate(const sf::Event& event, std::vector<sf::Event>& toGame)
{
    switch (event.type)
    {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        TranslateKey(event, toGame);
        return;
    case sf::Event::MouseMoved:
        // The last position is kept because the releases that ReleaseAll makes up need one.
        mouse = {event.mouseMove.x, event.mouseMove.y};
        break;
    case sf::Event::MouseButtonPressed:
        mouseHeld.insert(event.mouseButton.button);
        mouse = {event.mouseButton.x, event.mouseButton.y};
        break;
    case sf::Event::MouseButtonReleased:
        mouseHeld.erase(event.mouseButton.button);
        mouse = {event.mouseButton.x, event.mouseButton.y};
        break;
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        // The raw event goes to the game as well, ahead of any key the mapping makes of it.
        toGame.push_back(event);
        TranslateButton(event, toGame);
        return;
    case sf::Event::JoystickMoved:
        toGame.push_back(event);
        TranslateAxis(event, toGame);
        return;
    case sf::Event::LostFocus:
        // The game's window lets everything go (see InputState); so does the mapping.
        held.clear();
        // Forgetting what each key stood for means that a release arriving later finds no entry
        // and is dropped.
        heldAs.clear();
        mouseHeld.clear();
        joystickButtonsHeld.clear();
        padAxesPressed.clear();
        break;
    default:
        break;
    }
    toGame.push_back(event);
}

void ControlEvents::TranslateKey(const sf::Event& event, std::vector<sf::Event>& toGame)
{
    const Key pressed = event.key.code;
    const bool down = event.type == sf::Event::KeyPressed;
    if (pressed == sf::Keyboard::Unknown)
    {
        toGame.push_back(event);
        return;
    }
    // A key released presses what it pressed when it went down, whatever the mapping says since.
    std::optional<Key> gameKey;
    // An entry here means the key is already down: a repeated press keeps the game key chosen at
    // the first one, even if the mapping changed in between.
    if (const auto was = heldAs.find(pressed); was != heldAs.end())
    {
        gameKey = was->second;
        if (!down)
            heldAs.erase(was);
    }
    else if (down)
    {
        gameKey = controls.GameKeyOf(pressed);
        // A press that stands for no game key is not remembered, so its release is swallowed too.
        if (gameKey)
            heldAs[pressed] = *gameKey;
    }
    if (gameKey)
        Hold(*gameKey, pressed, down, event, toGame);
}

void ControlEvents::TranslateButton(const sf::Event& event, std::vector<sf::Event>& toGame)
{
    const unsigned joystick = event.joystickButton.joystickId;
    const PadInput input = PadInput::Button(event.joystickButton.button);
    const bool down = event.type == sf::Event::JoystickButtonPressed;
    // Recorded whether or not the button is mapped: the game has seen the raw press, and
    // ReleaseAll must be able to undo it.
    if (down)
        joystickButtonsHeld.insert({joystick, input.index});
    else
        joystickButtonsHeld.erase({joystick, input.index});
    const auto mapped = controls.Pad().find(input);
    if (mapped != controls.Pad().end())
        Hold(mapped->second, PadHolder(joystick, input), down, sf::Event(), toGame);
}

void ControlEvents::TranslateAxis(const sf::Event& event, std::vector<sf::Event>& toGame)
{
    const unsigned joystick = event.joystickMove.joystickId;
    // Minus is handled before plus, so a stick thrown from full left to full right releases the
    // left key before it presses the right one.
    for (const bool plus : {false, true})
    {
        const PadInput input = PadInput::Axis(event.joystickMove.axis, plus);
        const Holder holder = PadHolder(joystick, input);
        const bool was = padAxesPressed.count(holder) > 0;
        const bool now = AxisPressed(event.joystickMove.position, plus, was);
        // An axis reports many positions during one push; only crossing a threshold goes further.
        if (was == now)
            continue;
        if (now)
            padAxesPressed.insert(holder);
        else
            padAxesPressed.erase(holder);
        const auto mapped = controls.Pad().find(input);
        if (mapped != controls.Pad().end())
            Hold(mapped->second, holder, now, sf::Event(), toGame);
    }
}

void ControlEvents::Hold(Key gameKey, Holder holder, bool down, const sf::Event& like, std::vector<sf::Event>& toGame)
{
    // The lookup creates an empty set for a key not yet held; the end of the function removes a
    // set left empty, so an entry in held means a key that is down.
    std::set<Holder>& holders = held[gameKey];
    const bool wasDown = !holders.empty();
    if (down)
        holders.insert(holder);
    else
        holders.erase(holder);
    // Nothing is sent while the key's state stays the same: with Left held by a key and by the
    // d-pad, letting one go is silent and letting the other go sends the release. A keyboard press
    // is the exception and passes even when the key is already down.
    if (wasDown == !holders.empty() && !(down && like.type == sf::Event::KeyPressed))
        return;
    // A key held keeps repeating its press, as the keyboard's own do.
    sf::Event event = like;
    event.type = holders.empty() ? sf::Event::KeyReleased : sf::Event::KeyPressed;
    // An input from a pad brings an event without key data, so the key fields are zeroed, which
    // leaves the modifiers off.
    if (like.type != sf::Event::KeyPressed && like.type != sf::Event::KeyReleased)
        event.key = {};
    event.key.code = gameKey;
    toGame.push_back(event);
    if (holders.empty())
        held.erase(gameKey);
}

void ControlEvents::ReleaseAll(std::vector<sf::Event>& toGame)
{
    // One release per game key is enough, however many inputs hold it.
    for (const auto& entry : held)
    {
        sf::Event release;
        release.type = sf::Event::KeyReleased;
        release.key = {};
        release.key.code = entry.first;
        toGame.push_back(release);
    }
    for (const sf::Mouse::Button button : mouseHeld)
    {
        sf::Event release;
        release.type = sf::Event::MouseButtonReleased;
        release.mouseButton = {button, mouse.x, mouse.y};
        toGame.push_back(release);
    }
    // These answer the raw button presses passed on by Translate; the keys mapped from the buttons
    // were released above.
    for (const auto& [joystick, button] : joystickButtonsHeld)
    {
        sf::Event release;
        release.type = sf::Event::JoystickButtonReleased;
        release.joystickButton = {joystick, button};
        toGame.push_back(release);
    }
    held.clear();
    heldAs.clear();
    mouseHeld.clear();
    joystickButtonsHeld.clear();
    // An axis still pushed counts as newly pressed at its next move, and no event is made up here
    // to centre it.
    padAxesPressed.clear();
}
