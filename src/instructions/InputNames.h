#ifndef ORVANE_INSTRUCTIONS_INPUTNAMES_H
#define ORVANE_INSTRUCTIONS_INPUTNAMES_H

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <optional>
#include <string>
#include <vector>

// The names the input instructions know, sorted, for the authors' tools: any other text names no
// key, button or axis.
std::vector<std::string> KeyNameList();
std::vector<std::string> MouseButtonNameList();
std::vector<std::string> JoystickAxisNameList();

// The joystick's point-of-view hat, which games read as a direction rather than as an axis.
inline constexpr char joystickHatName[] = "AxisPOV";

// Between the names games use and what the window reports, both ways, for the tools that write
// input down and play it back. A name that names nothing ("Count" among the keys) gives nothing,
// and so does a key, button or axis games cannot name (the empty text).
std::optional<sf::Keyboard::Key> KeyNamed(const std::string& name);
std::string KeyName(sf::Keyboard::Key key);
std::optional<sf::Mouse::Button> MouseButtonNamed(const std::string& name);
std::string MouseButtonName(sf::Mouse::Button button);
// The axes proper; the hat is neither of its two axes (see joystickHatName).
std::optional<sf::Joystick::Axis> JoystickAxisNamed(const std::string& name);
std::string JoystickAxisName(sf::Joystick::Axis axis);

#endif
