#ifndef ORVANE_LAUNCHER_CONTROLS_H
#define ORVANE_LAUNCHER_CONTROLS_H

#include "check/GameInput.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A button of a gamepad, or one way of one of its axes (a stick or the d-pad).
struct PadInput
{
    enum class Kind
    {
        Button,
        AxisMinus, // left or up
        AxisPlus,  // right or down
    };
    Kind kind = Kind::Button;
    unsigned index = 0; // the button's number, or the sf::Joystick::Axis

    bool operator<(const PadInput& other) const { return kind != other.kind ? kind < other.kind : index < other.index; }
    bool operator==(const PadInput& other) const { return kind == other.kind && index == other.index; }

    static PadInput Button(unsigned button) { return {Kind::Button, button}; }
    static PadInput Axis(sf::Joystick::Axis axis, bool plus)
    {
        return {plus ? Kind::AxisPlus : Kind::AxisMinus, static_cast<unsigned>(axis)};
    }
};

// The gamepad buttons the player's menu answers to, whatever the mapping.
constexpr unsigned padChooseButton = 0; // south: choose
constexpr unsigned padBackButton = 1;   // east: back
constexpr unsigned padSelectButton = 6; // back or select: opens the menu when it stands for no key
constexpr unsigned padGuideButton = 8;  // the gamepad's own button: opens the menu

// How far an axis moves, out of 100, before it counts as pressed, and how far back before it counts
// as released again.
constexpr float padPressedAt = 50;
constexpr float padReleasedAt = 30;

// A name for the player: "button 0 (south)", "left stick right", "d-pad up", "axis Z+".
std::string PadInputLabel(const PadInput& input);

// Which key of the game each key of the keyboard and each gamepad input presses. By default every
// key presses itself and the gamepad presses nothing; a game made for the keyboard gets the
// mapping a player expects (DefaultPad). A key of the game moved to another key of the keyboard
// is pressed by that one only.
class Controls
{
public:
    // The d-pad and the left stick for the arrows, the south button for Space, start for Return.
    static std::map<PadInput, sf::Keyboard::Key> DefaultPad();
    // What the gamepad presses until the player says otherwise: DefaultPad for a game made for the
    // keyboard, nothing for a game that reads the joysticks itself.
    static std::map<PadInput, sf::Keyboard::Key> StartingPad(const GameInput& game);

    // Moves the game's key to the keyboard's `pressedWith`; a key the game reads that `pressedWith`
    // pressed so far takes the place `gameKey` had, so that no key of the game is lost.
    void MoveKey(sf::Keyboard::Key gameKey, sf::Keyboard::Key pressedWith, const GameInput& game);
    // The game's key is pressed with `pressedWith`, as the player's settings say.
    void SetMoved(sf::Keyboard::Key gameKey, sf::Keyboard::Key pressedWith);
    // The keyboard key that presses the game's key.
    sf::Keyboard::Key KeyFor(sf::Keyboard::Key gameKey) const;
    // The game's key a keyboard key presses; nothing for a key whose key of the game moved away.
    std::optional<sf::Keyboard::Key> GameKeyOf(sf::Keyboard::Key pressed) const;

    void SetPad(const PadInput& input, sf::Keyboard::Key gameKey) { pad[input] = gameKey; }
    void ClearPad(sf::Keyboard::Key gameKey);
    void SetPadMapping(std::map<PadInput, sf::Keyboard::Key> mapping) { pad = std::move(mapping); }
    const std::map<PadInput, sf::Keyboard::Key>& Pad() const { return pad; }
    std::vector<PadInput> PadInputsFor(sf::Keyboard::Key gameKey) const;

    const std::map<sf::Keyboard::Key, sf::Keyboard::Key>& MovedKeys() const { return moved; }
    void Reset(std::map<PadInput, sf::Keyboard::Key> padMapping);

private:
    std::map<sf::Keyboard::Key, sf::Keyboard::Key> moved; // the game's key -> the keyboard's
    std::map<PadInput, sf::Keyboard::Key> pad;
};

// The events the game gets for the window's, through the controls: keys pressed by the key they
// are moved to, and keys held by gamepad inputs, which also reach the game as they are. A key of
// the game is down while any key or input that presses it is held.
class ControlEvents
{
public:
    explicit ControlEvents(const Controls& controls) : controls(controls) {}

    // Appends to `toGame` what the game gets for `event`.
    void Translate(const sf::Event& event, std::vector<sf::Event>& toGame);
    // The releases of every key, mouse button and joystick button the game holds, as when the
    // player's menu takes the input: the game lets them go.
    void ReleaseAll(std::vector<sf::Event>& toGame);

    // Whether a gamepad axis reads pressed that way, with the thresholds above; `wasPressed` for
    // the way back.
    static bool AxisPressed(float position, bool plus, bool wasPressed);

private:
    // Something that holds a key of the game: a keyboard key, or a gamepad input (+ KeyCount).
    using Holder = int;
    void Hold(sf::Keyboard::Key gameKey, Holder holder, bool down, const sf::Event& like,
              std::vector<sf::Event>& toGame);
    void TranslateKey(const sf::Event& event, std::vector<sf::Event>& toGame);
    void TranslateButton(const sf::Event& event, std::vector<sf::Event>& toGame);
    void TranslateAxis(const sf::Event& event, std::vector<sf::Event>& toGame);

    const Controls& controls;
    std::map<sf::Keyboard::Key, std::set<Holder>> held;    // the game's keys and what holds each
    std::map<sf::Keyboard::Key, sf::Keyboard::Key> heldAs; // the keyboard's keys and the game key
    std::set<Holder> padAxesPressed;                       // the ways of the axes that read pressed
    std::set<sf::Mouse::Button> mouseHeld;
    sf::Vector2i mouse; // where the game last saw the mouse
    std::set<std::pair<unsigned, unsigned>> joystickButtonsHeld;
};

#endif
