// Keyboard, mouse and joysticks: keys and buttons held down, the mouse in a layer's world and over
// objects, joystick buttons and axes, and the cursor moved, shown or hidden. Keys and buttons are
// the window's input state (what its events reported); the mouse position is the one the scene
// stored at the start of the frame, which the mouse actions change along with the real cursor.
#include "events/VariableChange.h"
#include "instructions/InputNames.h"
#include "instructions/Registration.h"
#include "instructions/Shapes.h"
#include "runtime/RuntimeScene.h"
#include "runtime/SceneWindow.h"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

namespace
{
// ---- Names ---------------------------------------------------------------------------------

// The 88 key names games use, compared exactly: lower-case letters only. "Count" is among them
// but names no key, so it is never down.
const std::unordered_map<std::string, sf::Keyboard::Key>& KeyNames()
{
    using K = sf::Keyboard;
    static const auto names = []
    {
        std::unordered_map<std::string, sf::Keyboard::Key> built = {
            {"Escape", K::Escape},     {"LControl", K::LControl}, {"LShift", K::LShift},     {"LAlt", K::LAlt},
            {"RControl", K::RControl}, {"RShift", K::RShift},     {"RAlt", K::RAlt},         {"Space", K::Space},
            {"Return", K::Enter},      {"Back", K::Backspace},    {"Tab", K::Tab},           {"PageUp", K::PageUp},
            {"PageDown", K::PageDown}, {"End", K::End},           {"Home", K::Home},         {"Insert", K::Insert},
            {"Delete", K::Delete},     {"Add", K::Add},           {"Subtract", K::Subtract}, {"Multiply", K::Multiply},
            {"Divide", K::Divide},     {"Left", K::Left},         {"Right", K::Right},       {"Up", K::Up},
            {"Down", K::Down},         {"Pause", K::Pause},       {"Count", K::Unknown},
        };
        for (int i = 0; i < 26; ++i)
            built[std::string(1, static_cast<char>('a' + i))] = static_cast<K::Key>(K::A + i);
        for (int i = 0; i < 10; ++i)
        {
            built["Num" + std::to_string(i)] = static_cast<K::Key>(K::Num0 + i);
            built["Numpad" + std::to_string(i)] = static_cast<K::Key>(K::Numpad0 + i);
        }
        for (int i = 0; i < 15; ++i)
            built["F" + std::to_string(i + 1)] = static_cast<K::Key>(K::F1 + i);
        return built;
    }();
    return names;
}

const std::unordered_map<std::string, sf::Mouse::Button>& MouseButtonNames()
{
    static const std::unordered_map<std::string, sf::Mouse::Button> names = {
        {"Left", sf::Mouse::Left},         {"Right", sf::Mouse::Right},       {"Middle", sf::Mouse::Middle},
        {"XButton1", sf::Mouse::XButton1}, {"XButton2", sf::Mouse::XButton2},
    };
    return names;
}

// "AxisX" to "AxisV" are the joystick's axes; "AxisPOV" is its hat, read as a direction.
const std::unordered_map<std::string, sf::Joystick::Axis>& AxisNames()
{
    static const std::unordered_map<std::string, sf::Joystick::Axis> axes = {
        {"AxisX", sf::Joystick::X}, {"AxisY", sf::Joystick::Y}, {"AxisZ", sf::Joystick::Z},
        {"AxisR", sf::Joystick::R}, {"AxisU", sf::Joystick::U}, {"AxisV", sf::Joystick::V},
    };
    return axes;
}

std::optional<float> AxisValue(const InputState& input, std::optional<unsigned> joystick, const std::string& name)
{
    const auto& axes = AxisNames();
    const auto found = axes.find(name);
    if (found == axes.end() && name != joystickHatName)
        return std::nullopt;
    // A joystick the game cannot read stays at rest.
    if (!joystick)
        return 0.f;
    return found != axes.end() ? input.GetJoystickAxis(*joystick, found->second) : input.GetJoystickHatAngle(*joystick);
}

template <class Map> std::optional<typename Map::mapped_type> Named(const Map& names, const std::string& name)
{
    const auto found = names.find(name);
    return found != names.end() ? std::optional(found->second) : std::nullopt;
}

// Each key, button or axis has one name at most.
template <class Map> std::string NameOf(const Map& names, typename Map::mapped_type value)
{
    for (const auto& [name, named] : names)
        if (named == value)
            return name;
    return "";
}

template <class Map> std::vector<std::string> SortedNames(const Map& names)
{
    std::vector<std::string> sorted;
    for (const auto& entry : names)
        sorted.push_back(entry.first);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// ---- Shared rules --------------------------------------------------------------------------

// The number of a joystick games can read (0 or 1), truncated; nothing for any other.
std::optional<unsigned> JoystickParam(const BoundInstruction& instruction, int index, const Evaluateur& eval)
{
    const auto number = TruncToInt(NumberParam(instruction, index, eval));
    if (!number || *number < 0 || *number >= static_cast<int>(InputState::joystickCount))
        return std::nullopt;
    return static_cast<unsigned>(*number);
}

// The stored mouse position in the world of the layer named by P2, each coordinate truncated.
WorldPoint MouseOnLayer(const RuntimeScene& scene, const BoundInstruction& condition)
{
    const WorldPoint point = scene.MouseInWorld(scene.GetLayer(PlainParam(condition, 2)).view);
    return {std::trunc(point.x), std::trunc(point.y)};
}

// P0 value, P1 comparison sign: a truncated coordinate of the mouse compared with P0.
bool MouseCondition(double coordinate, const BoundInstruction& condition, const Evaluateur& eval)
{
    return Compare(coordinate, ReadCompareSign(condition, 1), NumberParam(condition, 0, eval)) != condition.inverted;
}

// Puts the real cursor at a game pixel. The display carries 16-bit coordinates: farther
// pixels are clamped to them, and one that is not a finite number leaves the cursor where it is.
void MoveCursor(const RuntimeScene& scene, double x, double y)
{
    if (!scene.renderWindow || !std::isfinite(x) || !std::isfinite(y))
        return;
    const auto pixel = [](double value) { return static_cast<int>(std::clamp(value, -32768.0, 32767.0)); };
    scene.renderWindow->SetMousePosition(sf::Vector2i(pixel(x), pixel(y)));
}

void ShowCursor(RuntimeScene& scene, bool visible)
{
    scene.input->cursorVisible = visible;
    if (scene.renderWindow)
        scene.renderWindow->SetCursorVisible(visible);
}

// Whether the pixel of the object's current image under the world point (mx, my) shows: read as
// the graphics library reads a sprite's pixel, inside its sub-rectangle with its colour
// multiplied in; the object's scale and rotation are not taken into account.
bool ShowsPixelAt(RuntimeObject& object, double mx, double my)
{
    const double offsetX = std::trunc(mx - object.GetSpriteX());
    const double offsetY = std::trunc(my - object.GetSpriteY());
    const Sprite& sprite = object.GetCurrentSpriteDatas();
    const sf::IntRect rectangle = sprite.renderSprite.getTextureRect();
    if (!sprite.imagePixels ||
        !(offsetX >= 0 && offsetX < rectangle.width && offsetY >= 0 && offsetY < rectangle.height))
        return false;
    const double x = rectangle.left + offsetX;
    const double y = rectangle.top + offsetY;
    const sf::Vector2u size = sprite.imagePixels->getSize();
    if (x < 0 || y < 0 || x >= size.x || y >= size.y)
        return false;
    const sf::Color pixel = sprite.imagePixels->getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    // The placed drawable carries the object's own colour and opacity.
    return (pixel * object.GetCurrentSprite().getColor()).a != 0;
}

// The world point (mx, my) is strictly inside the object's box and, for a precise test, on a
// pixel that shows.
bool IsUnder(RuntimeObject& object, double mx, double my, bool precise)
{
    const double left = object.GetSpriteX();
    const double top = object.GetSpriteY();
    const bool inBox = left < mx && mx < left + object.GetWidth() && top < my && my < top + object.GetHeight();
    return inBox && (!precise || ShowsPixelAt(object, mx, my));
}

// ---- Conditions ----------------------------------------------------------------------------

// "KeyPressed": P0 key name. A text that names no key is false (true when inverted).
bool CondKeyPressed(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur&)
{
    const auto found = KeyNames().find(PlainParam(condition, 0));
    const bool down = found != KeyNames().end() && scene.input->IsKeyDown(found->second);
    return down != condition.inverted;
}

// "SourisBouton": P0 button name. A text that names no button is false (true when inverted).
bool CondSourisBouton(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur&)
{
    const auto button = MouseButtonNamed(PlainParam(condition, 0));
    return (button && scene.input->IsMouseButtonDown(*button)) != condition.inverted;
}

// "SourisX": P0 value, P1 sign, P2 layer: the mouse's truncated X in the layer's world.
bool CondSourisX(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return MouseCondition(MouseOnLayer(scene, condition).x, condition, eval);
}

bool CondSourisY(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    return MouseCondition(MouseOnLayer(scene, condition).y, condition, eval);
}

// "SourisSurObjet": P0 object, P1 "no" or "non" for a test of the box only. Picks the objects
// under the mouse (those not under it when inverted), layer by layer in the scene's order, the
// mouse seen through each layer's camera. Objects on no layer of the scene are never picked.
bool CondSourisSurObjet(RuntimeScene& scene, ObjectsConcerned& objects, const BoundInstruction& condition,
                        const Evaluateur& eval)
{
    EvaluatorOnCopy onCopy(eval, objects, condition);
    const std::string& test = PlainParam(condition, 1);
    const bool precise = test != "no" && test != "non";
    const ObjList candidates = objects.PickAndRemove(NameParam(condition, 0), !condition.local);
    bool held = false;
    for (auto layer = scene.initialLayers.begin(); layer != scene.initialLayers.end(); ++layer)
    {
        // A layer named twice holds the same objects: they are tested once, on the first.
        const auto sameName = [&](const Layer& other) { return other.name == layer->name; };
        if (std::find_if(scene.initialLayers.begin(), layer, sameName) != layer)
            continue;
        const WorldPoint mouse = scene.MouseInWorld(layer->view);
        const double mx = std::trunc(mouse.x);
        const double my = std::trunc(mouse.y);
        for (const ObjPtr& object : candidates)
            if (object->GetLayer() == layer->name && IsUnder(*object, mx, my, precise) != condition.inverted)
            {
                objects.objectsPicked.push_back(object);
                held = true;
            }
    }
    return held;
}

// "JoystickButtonDown": P0 joystick, P1 button, both truncated.
bool CondJoystickButtonDown(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition,
                            const Evaluateur& eval)
{
    const auto joystick = JoystickParam(condition, 0, eval);
    const auto button = TruncToInt(NumberParam(condition, 1, eval));
    const bool down = joystick && button && *button >= 0 &&
                      scene.input->IsJoystickButtonDown(*joystick, static_cast<unsigned>(*button));
    return down != condition.inverted;
}

// "JoystickAxis": P0 joystick, P1 axis name (text), P2 value, P3 sign. An axis name that is not
// one is false whatever the inversion.
bool CondJoystickAxis(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& condition, const Evaluateur& eval)
{
    const auto value = AxisValue(*scene.input, JoystickParam(condition, 0, eval), TextParam(condition, 1, eval));
    if (!value)
        return false;
    return Compare(*value, ReadCompareSign(condition, 3), NumberParam(condition, 2, eval)) != condition.inverted;
}

// ---- Actions -------------------------------------------------------------------------------

bool ActCacheSouris(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    ShowCursor(scene, false);
    return true;
}

bool ActMontreSouris(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    ShowCursor(scene, true);
    return true;
}

// "CentreSouris": the cursor to the middle of the window, halves rounded down.
bool ActCentreSouris(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    const sf::Vector2u middle = scene.WindowSize() / 2u;
    scene.mouseX = static_cast<float>(middle.x);
    scene.mouseY = static_cast<float>(middle.y);
    MoveCursor(scene, scene.mouseX, scene.mouseY);
    return true;
}

// "CentreSourisX": the cursor to the middle of the window's width, at the stored Y truncated.
bool ActCentreSourisX(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    const unsigned middle = scene.WindowSize().x / 2;
    scene.mouseX = static_cast<float>(middle);
    MoveCursor(scene, scene.mouseX, std::trunc(scene.mouseY));
    return true;
}

// "CentreSourisY": the cursor to the middle of the window's height, at the stored X truncated.
bool ActCentreSourisY(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    const unsigned middle = scene.WindowSize().y / 2;
    scene.mouseY = static_cast<float>(middle);
    MoveCursor(scene, std::trunc(scene.mouseX), scene.mouseY);
    return true;
}

// "SetMouseXY": P0 X, P1 Y in window pixels. The cursor goes to them truncated, the scene keeps
// them as they are (clamped to the range of int). Coordinates that are not finite change nothing.
bool ActSetSourisXY(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    const double x = NumberParam(action, 0, eval);
    const double y = NumberParam(action, 1, eval);
    if (!std::isfinite(x) || !std::isfinite(y))
        return true;
    const auto stored = [](double value) { return static_cast<float>(std::clamp<double>(value, INT_MIN, INT_MAX)); };
    scene.mouseX = stored(x);
    scene.mouseY = stored(y);
    MoveCursor(scene, std::trunc(x), std::trunc(y));
    return true;
}

// "GetJoystickAxis": P0 joystick, P1 axis name (text), P2 scene variable name (text), created
// when missing. An axis name that is not one changes nothing.
bool ActGetJoystickAxis(RuntimeScene& scene, ObjectsConcerned&, const BoundInstruction& action, const Evaluateur& eval)
{
    const auto value = AxisValue(*scene.input, JoystickParam(action, 0, eval), TextParam(action, 1, eval));
    if (value)
        FindOrCreateVariable(scene.variables, TextParam(action, 2, eval)).Setvalue(*value);
    return true;
}
} // namespace

std::vector<std::string> KeyNameList()
{
    return SortedNames(KeyNames());
}

std::optional<sf::Keyboard::Key> KeyNamed(const std::string& name)
{
    const auto key = Named(KeyNames(), name);
    return key && *key != sf::Keyboard::Unknown ? key : std::nullopt;
}

std::string KeyName(sf::Keyboard::Key key)
{
    return key == sf::Keyboard::Unknown ? "" : NameOf(KeyNames(), key);
}

std::optional<sf::Mouse::Button> MouseButtonNamed(const std::string& name)
{
    return Named(MouseButtonNames(), name);
}

std::string MouseButtonName(sf::Mouse::Button button)
{
    return NameOf(MouseButtonNames(), button);
}

std::optional<sf::Joystick::Axis> JoystickAxisNamed(const std::string& name)
{
    return Named(AxisNames(), name);
}

std::string JoystickAxisName(sf::Joystick::Axis axis)
{
    return NameOf(AxisNames(), axis);
}

std::vector<std::string> MouseButtonNameList()
{
    return SortedNames(MouseButtonNames());
}

std::vector<std::string> JoystickAxisNameList()
{
    std::vector<std::string> names = SortedNames(AxisNames());
    names.insert(std::lower_bound(names.begin(), names.end(), joystickHatName), joystickHatName);
    return names;
}

void RegisterInputInstructions(InstructionTable& table)
{
    table.AddConditions({
        {"KeyPressed",
         {CondKeyPressed, "key Key", "The named key is down in the game window.", "the key {Key} is down"}},
        {"SourisBouton",
         {CondSourisBouton, "mousebutton Button", "The named mouse button is down.",
          "the mouse button {Button} is down"}},
        {"SourisX",
         {CondSourisX, "number Value, compare Sign, layer Layer?",
          "The mouse's X in the layer's world, truncated, compared with Value.",
          "the mouse's X on layer {Layer} {Sign} {Value}"}},
        {"SourisY",
         {CondSourisY, "number Value, compare Sign, layer Layer?",
          "The mouse's Y in the layer's world, truncated, compared with Value.",
          "the mouse's Y on layer {Layer} {Sign} {Value}"}},
        {"SourisSurObjet",
         {CondSourisSurObjet, "object Object, plain Precise?",
          "Picks the objects under the mouse, by their pixels unless Precise is \"no\".",
          "the mouse is over {Object} (precise: {Precise})"}},
        {"JoystickButtonDown",
         {CondJoystickButtonDown, "joystick Joystick, number Button",
          "That button (0 to 31) of joystick 0 or 1 is down.", "button {Button} of joystick {Joystick} is down"}},
        {"JoystickAxis",
         {CondJoystickAxis, "joystick Joystick, axis Axis, number Value, compare Sign",
          "The joystick's axis compared with Value; false for a name that is no axis.",
          "the axis {Axis} of joystick {Joystick} {Sign} {Value}"}},
    });
    table.AddActions({
        {"CacheSouris", {ActCacheSouris, "", "Hides the cursor over the game window.", "hide the cursor"}},
        {"MontreSouris", {ActMontreSouris, "", "Shows the cursor again.", "show the cursor"}},
        {"CentreSouris",
         {ActCentreSouris, "", "Puts the cursor in the middle of the window.",
          "put the cursor in the middle of the window"}},
        {"CentreSourisX",
         {ActCentreSourisX, "", "Puts the cursor in the middle of the window's width.",
          "put the cursor in the middle of the window's width"}},
        {"CentreSourisY",
         {ActCentreSourisY, "", "Puts the cursor in the middle of the window's height.",
          "put the cursor in the middle of the window's height"}},
        {"SetMouseXY",
         {ActSetSourisXY, "number X, number Y", "Puts the cursor at (X, Y) in window pixels, truncated.",
          "put the cursor at {X};{Y}"}},
        {"GetJoystickAxis",
         {ActGetJoystickAxis, "joystick Joystick, axis Axis, text Variable",
          "Stores the joystick's axis in the scene variable of that name.",
          "store the axis {Axis} of joystick {Joystick} in the scene variable {Variable}"}},
    });
}
