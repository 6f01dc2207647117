/*
 * Turns the lines of a text script into input events and back. ReadInputScript gives each line to
 * ReadLine, which passes it to ReadHeader or ReadEvent; the latter finds the event's word in a
 * table of parsers, and these take their arguments from the same Words cursor. ScriptLine goes the
 * other way and writes the forms the parsers read. Failure is told by an error text, which must be
 * empty when reading starts because an empty text is what counts as success. The last functions
 * convert hat directions and dialog answers between the script's form and the one used outside it.
 */
#include "player/InputScript.h"

#include "diagnostics/Latin1.h"
#include "instructions/InputNames.h"
#include "model/NumberText.h"
#include "runtime/InputState.h"

#include <SFML/System/Utf.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace
{
// The words of one line, and the rest of it once the words that lead are read.
class Words
{
public:
    explicit Words(const std::string& line) : line(line) {}

    // Leaves the position on the blank that ends the word, where TakeRest expects it. At the end
    // of the line the word is empty and the result false.
    bool Next(std::string& word)
    {
        SkipBlanks();
        const std::size_t start = position;
        while (position < line.size() && !IsBlank(line[position]))
            ++position;
        word = line.substr(start, position - start);
        return !word.empty();
    }
    // Trailing blanks are passed over here, so they do not count as unexpected text.
    bool AtEnd()
    {
        SkipBlanks();
        return position == line.size();
    }
    // Everything after the one blank that follows the last word read; the line is then read.
    std::string TakeRest()
    {
        // Only one blank is dropped; further ones belong to the value, so "text" followed by two
        // spaces gives one space. When that blank is the line's last character, substr starts
        // exactly at the end and gives an empty string.
        const std::string rest = position < line.size() ? line.substr(position + 1) : "";
        position = line.size();
        return rest;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
    void SkipBlanks()
    {
        while (position < line.size() && IsBlank(line[position]))
            ++position;
    }

    // A reference, not a copy: the line must outlive the cursor, as ReadLine's own parameter does.
    const std::string& line;
    std::size_t position = 0;
};

// Reads the next word into `value` with `read`; otherwise the reason, naming what was expected.
template <class Value, class Read>
bool Expect(Words& words, Value& value, Read read, const std::string& what, std::string& error)
{
    std::string word;
    if (!words.Next(word))
        error = "expected " + what;
    else if (!read(word, value))
        error = "\"" + word + "\" is not " + what;
    // Read from the text, so an error left by an earlier call would make this one fail too.
    // Callers chain calls with &&, which stops at the first failure and keeps its message.
    return error.empty();
}

bool Whole(const std::string& word, int& n)
{
    return ReadExactNumber(word, n);
}
bool Seconds(const std::string& word, float& seconds)
{
    // The comparison also refuses NaN, which is not >= 0.
    return ReadExactNumber(word, seconds) && seconds >= 0;
}

bool Position(Words& words, int& x, int& y, std::string& error)
{
    return Expect(words, x, Whole, "an X in game pixels", error) &&
           Expect(words, y, Whole, "a Y in game pixels", error);
}

using Parse = std::function<bool(Words&, ScriptEvent&, std::string&)>;

// Makes the parser for one event type. The type is captured by value, since the parser stays in
// the table long after this call has returned.
Parse KeyEvent(sf::Event::EventType type)
{
    return [type](Words& words, ScriptEvent& event, std::string& error)
    {
        // sf::Event holds its details in a union: the type set here says which member is filled
        // and may be read later.
        event.window.type = type;
        const auto named = [&](const std::string& word, sf::Keyboard::Key& key)
        {
            const auto found = KeyNamed(word);
            // An unknown name still gives the key a value, but Expect then fails and ReadEvent
            // drops the whole event.
            key = found.value_or(sf::Keyboard::Unknown);
            return found.has_value();
        };
        return Expect(words, event.window.key.code, named, "a key's name (Left, Space, a, Num1...)", error);
    };
}

Parse MouseButtonEvent(sf::Event::EventType type)
{
    return [type](Words& words, ScriptEvent& event, std::string& error)
    {
        event.window.type = type;
        const auto named = [](const std::string& word, sf::Mouse::Button& button)
        {
            const auto found = MouseButtonNamed(word);
            button = found.value_or(sf::Mouse::Left);
            return found.has_value();
        };
        sf::Event::MouseButtonEvent& mouse = event.window.mouseButton;
        // The order of the && is the order of the words on the line, as in "mouse-down Left 10
        // 20".
        return Expect(words, mouse.button, named, "a mouse button's name (Left, Right, Middle...)", error) &&
               Position(words, mouse.x, mouse.y, error);
    };
}

// The number must be below InputState's count. WindowEventText leaves out events beyond the same
// bound, so a joystick number it writes can be read back.
bool Joystick(Words& words, unsigned& joystick, std::string& error)
{
    const auto read = [](const std::string& word, unsigned& n)
    { return ReadExactNumber(word, n) && n < InputState::joystickCount; };
    return Expect(words, joystick, read, "a joystick (0 or 1)", error);
}

Parse JoystickButtonEvent(sf::Event::EventType type)
{
    return [type](Words& words, ScriptEvent& event, std::string& error)
    {
        event.window.type = type;
        const auto read = [](const std::string& word, unsigned& n)
        { return ReadExactNumber(word, n) && n < InputState::joystickButtonCount; };
        sf::Event::JoystickButtonEvent& button = event.window.joystickButton;
        return Joystick(words, button.joystickId, error) &&
               Expect(words, button.button, read, "a joystick button (0 to 31)", error);
    };
}

// An axis moves to a value from -100 to 100; the hat turns to a direction.
bool JoystickAxisEvent(Words& words, ScriptEvent& event, std::string& error)
{
    // Held apart at first, because the hat and the other axes store the joystick in different
    // places and the name that tells them apart comes after it.
    unsigned joystick = 0;
    std::string name;
    if (!Joystick(words, joystick, error))
        return false;
    if (!words.Next(name))
    {
        error = "expected a joystick axis's name (AxisX, AxisPOV...)";
        return false;
    }
    // The hat is tested before the axis names because it becomes an event kind of its own, holding
    // one direction, from which HatAxes gives both axes.
    if (name == joystickHatName)
    {
        event.kind = ScriptEvent::Kind::Hat;
        event.joystick = joystick;
        const auto direction = [](const std::string& word, float& degrees)
        {
            // Read as a double so that the range is checked before rounding: 359.999999999 passes,
            // becomes 360 as a float and is stored as 0, while 360 itself is refused. The negated
            // test also turns NaN away.
            double read = 0;
            if (!ReadExactNumber(word, read) || !(read == -1 || (read >= 0 && read < 360)))
                return false;
            // Just under 360 may round to it: that is up, 0, as the hat itself reads it.
            degrees = static_cast<float>(read) < 360 ? static_cast<float>(read) : 0;
            return true;
        };
        return Expect(words, event.value, direction, "a direction (0 up to 360, or -1 centred)", error);
    }
    const auto axis = JoystickAxisNamed(name);
    if (!axis)
    {
        error = "\"" + name + "\" is not a joystick axis's name (AxisX, AxisPOV...)";
        return false;
    }
    event.window.type = sf::Event::JoystickMoved;
    event.window.joystickMove.joystickId = joystick;
    event.window.joystickMove.axis = *axis;
    // Both bounds are included; NaN fails the comparison.
    const auto value = [](const std::string& word, float& v) { return ReadExactNumber(word, v) && std::abs(v) <= 100; };
    return Expect(words, event.window.joystickMove.position, value, "a value from -100 to 100", error);
}

// One character as itself (UTF-8) or as U+hex.
bool Character(const std::string& text, sf::Uint32& character)
{
    // A lone "U" is the letter itself, and "U+" without digits falls through to the decoding
    // below, which refuses it as two characters. "U+41" gives 0x41, the letter A.
    if (text.size() > 2 && text.compare(0, 2, "U+") == 0)
    {
        const char* end = text.data() + text.size();
        const auto [stop, failure] = std::from_chars(text.data() + 2, end, character, 16);
        // Reaching the end refuses "U+41z"; digits too many for 32 bits fail as out of range. The
        // last test keeps to Unicode's highest code point.
        return failure == std::errc() && stop == end && character <= 0x10FFFF;
    }
    // The last argument is what decode gives for a sequence cut short, a value no character has.
    // Stopping before the end means more than one character: "é" passes, "ab" does not.
    const auto end = sf::Utf8::decode(text.begin(), text.end(), character, 0xFFFFFFFF);
    return !text.empty() && end == text.end() && character != 0xFFFFFFFF;
}

bool TextEvent(Words& words, ScriptEvent& event, std::string& error)
{
    event.window.type = sf::Event::TextEntered;
    // The rest of the line rather than a word, since the character may itself be a blank.
    const std::string text = words.TakeRest();
    if (!Character(text, event.window.text.unicode))
        error = "\"" + text + "\" is not one character (itself, or U+hex)";
    return error.empty();
}

// Built on the first call and the same map afterwards, which lets ReadEvent compare an iterator
// from one call with the end from another. A word changed here must change in WindowEventText or
// ScriptLine too, or written scripts no longer read back.
const std::map<std::string, Parse>& EventParsers()
{
    using E = sf::Event;
    static const std::map<std::string, Parse> parsers = {
        {"duration",
         [](Words& words, ScriptEvent& event, std::string& error)
         {
             // Durations, answers and the hat set their kind; the parsers of window events leave
             // it as a new ScriptEvent has it.
             event.kind = ScriptEvent::Kind::Duration;
             return Expect(words, event.value, Seconds, "a duration in seconds (0 or more)", error);
         }},
        {"key-down", KeyEvent(E::KeyPressed)},
        {"key-up", KeyEvent(E::KeyReleased)},
        {"mouse-move",
         [](Words& words, ScriptEvent& event, std::string& error)
         {
             event.window.type = E::MouseMoved;
             return Position(words, event.window.mouseMove.x, event.window.mouseMove.y, error);
         }},
        {"mouse-down", MouseButtonEvent(E::MouseButtonPressed)},
        {"mouse-up", MouseButtonEvent(E::MouseButtonReleased)},
        {"wheel",
         [](Words& words, ScriptEvent& event, std::string& error)
         {
             event.window.type = E::MouseWheelScrolled;
             E::MouseWheelScrollEvent& wheel = event.window.mouseWheelScroll;
             // The script knows the vertical wheel only; WindowEventText writes no line for
             // another one.
             wheel.wheel = sf::Mouse::VerticalWheel;
             return Expect(words, wheel.delta, ReadExactNumber<float>, "a wheel delta", error) &&
                    Position(words, wheel.x, wheel.y, error);
         }},
        {"joystick-down", JoystickButtonEvent(E::JoystickButtonPressed)},
        {"joystick-up", JoystickButtonEvent(E::JoystickButtonReleased)},
        {"joystick-axis", JoystickAxisEvent},
        {"text", TextEvent},
        {"answer",
         [](Words& words, ScriptEvent& event, std::string&)
         {
             // Accepts any text, even none, because the kind of dialog is not known here:
             // DialogAnswer fits the answer to it. The script is UTF-8 and the event keeps
             // Latin-1, which ScriptLine converts back.
             event.kind = ScriptEvent::Kind::Answer;
             event.answer = Utf8TextToLatin1(words.TakeRest());
             return true;
         }},
        {"close",
         [](Words&, ScriptEvent& event, std::string&)
         {
             // Takes no words, so anything after "close" is refused by ReadLine's check of the
             // line's end.
             event.window.type = E::Closed;
             return true;
         }},
    };
    return parsers;
}

// The script so far, and what a line may still be.
struct ScriptReading
{
    InputScript& script;
    // Whether the frame of the latest event has its duration already; ReadEvent clears it when the
    // frame number changes.
    bool frameHasDuration = false;
};

// A header line (seed, frame-time) before any event.
bool ReadHeader(const std::string& keyword, Words& words, ScriptReading& reading, std::string& error)
{
    InputScript& script = reading.script;
    // A duration line counts as an event here, since it joins the same list: "0 duration 0.1"
    // followed by "seed 5" is refused.
    if (!script.events.empty())
        error = keyword + " must come before any event";
    else if (keyword == "seed" ? script.seed.has_value() : script.frameTime.has_value())
        error = keyword + " is given twice";
    else if (keyword == "seed")
    {
        unsigned seed = 0;
        const auto read = [](const std::string& word, unsigned& n) { return ReadExactNumber(word, n); };
        if (Expect(words, seed, read, "a seed (a whole number from 0 to 4294967295)", error))
            script.seed = seed;
    }
    else
    {
        // ReadLine passes no keyword but the two headers, so what is not the seed is the frame
        // time.
        float seconds = 0;
        if (Expect(words, seconds, Seconds, "a duration in seconds (0 or more)", error))
            script.frameTime = seconds;
    }
    return error.empty();
}

// The event joins the list only after every check has passed, so a refused line adds nothing.
bool ReadEvent(const std::string& frameWord, Words& words, ScriptReading& reading, std::string& error)
{
    ScriptEvent event;
    if (!ReadExactNumber(frameWord, event.frame))
    {
        error = "\"" + frameWord + "\" is neither a frame number nor seed or frame-time";
        return false;
    }
    std::vector<ScriptEvent>& events = reading.script.events;
    // With no event yet the bound is 0, so the first may name any frame. Equal numbers are
    // allowed: 3, 3, 5 is in order, and a 3 after that is refused.
    const std::uint64_t lastFrame = events.empty() ? 0 : events.back().frame;
    if (event.frame < lastFrame)
    {
        error = "frame " + frameWord + " comes after frame " + std::to_string(lastFrame) + ": events go in frame order";
        return false;
    }
    // Must come before the duration check below: "3 duration 0.1" then "4 duration 0.2" is
    // accepted, while a second duration for frame 3 is an error.
    if (event.frame != lastFrame)
        reading.frameHasDuration = false;

    std::string kind;
    if (!words.Next(kind))
    {
        error = "expected an event after the frame number";
        return false;
    }
    const auto parser = EventParsers().find(kind);
    if (parser == EventParsers().end())
    {
        error = "unknown event \"" + kind + "\"";
        return false;
    }
    if (!parser->second(words, event, error))
        return false;
    if (event.kind == ScriptEvent::Kind::Duration)
    {
        if (reading.frameHasDuration)
        {
            error = "frame " + frameWord + " has a duration already";
            return false;
        }
        reading.frameHasDuration = true;
    }
    events.push_back(event);
    return true;
}

bool ReadLine(std::string line, ScriptReading& reading, std::string& error)
{
    // The file is opened in binary, so a line ended by CR LF still has its carriage return here.
    // It is not a blank to Words and would become part of the last word.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    Words words(line);
    std::string first;
    // Next fails on an empty or blank line, so first[0] is read only from a word that has a
    // character. A comment must start the line: after an event, a # is unexpected text or part of
    // a text or answer.
    if (!words.Next(first) || first[0] == '#')
        return true;
    const bool read = first == "seed" || first == "frame-time" ? ReadHeader(first, words, reading, error)
                                                               : ReadEvent(first, words, reading, error);
    // Checked only after a successful read; otherwise this message would replace the reader's own.
    if (read && !words.AtEnd())
        error = "unexpected text at the end of the line";
    return error.empty();
}

std::string CharacterText(sf::Uint32 character)
{
    // Control characters and the space go as hex, since a line break would split the line: Enter,
    // 13, gives "U+000D". The longest result here is six characters, which fits the buffer with
    // its terminator.
    if (character <= 0x20 || character == 0x7F)
    {
        char text[8];
        std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
        return text;
    }
    std::string utf8;
    sf::Utf8::encode(character, std::back_inserter(utf8));
    return utf8;
}

std::string PositionText(int x, int y)
{
    return std::to_string(x) + " " + std::to_string(y);
}

// The line of an event the window reported; empty when no line describes it.
std::string WindowEventText(const sf::Event& event)
{
    using E = sf::Event;
    // The words and their order are those the parsers in EventParsers read. An event the script
    // cannot express gives an empty text, which ScriptLine passes on as no line.
    switch (event.type)
    {
    case E::KeyPressed:
    case E::KeyReleased:
    {
        // Without a name there would be no word for the key, and the parser would refuse the line.
        const std::string name = KeyName(event.key.code);
        return name.empty() ? "" : (event.type == E::KeyPressed ? "key-down " : "key-up ") + name;
    }
    case E::MouseMoved:
        return "mouse-move " + PositionText(event.mouseMove.x, event.mouseMove.y);
    case E::MouseButtonPressed:
    case E::MouseButtonReleased:
    {
        const E::MouseButtonEvent& mouse = event.mouseButton;
        const std::string name = MouseButtonName(mouse.button);
        return name.empty() ? ""
                            : (event.type == E::MouseButtonPressed ? "mouse-down " : "mouse-up ") + name + " " +
                                  PositionText(mouse.x, mouse.y);
    }
    case E::MouseWheelScrolled:
    {
        const E::MouseWheelScrollEvent& wheel = event.mouseWheelScroll;
        return wheel.wheel != sf::Mouse::VerticalWheel
                   ? ""
                   : "wheel " + ShortestText(wheel.delta) + " " + PositionText(wheel.x, wheel.y);
    }
    case E::JoystickButtonPressed:
    case E::JoystickButtonReleased:
    {
        const E::JoystickButtonEvent& button = event.joystickButton;
        if (button.joystickId >= InputState::joystickCount || button.button >= InputState::joystickButtonCount)
            return "";
        return (event.type == E::JoystickButtonPressed ? "joystick-down " : "joystick-up ") +
               std::to_string(button.joystickId) + " " + std::to_string(button.button);
    }
    case E::JoystickMoved:
    {
        const E::JoystickMoveEvent& move = event.joystickMove;
        const std::string name = JoystickAxisName(move.axis);
        if (move.joystickId >= InputState::joystickCount || name.empty())
            return "";
        return "joystick-axis " + std::to_string(move.joystickId) + " " + name + " " + ShortestText(move.position);
    }
    case E::TextEntered:
        return "text " + CharacterText(event.text.unicode);
    case E::Closed:
        return "close";
    default:
        return "";
    }
}

} // namespace

bool ReadInputScript(std::istream& in, const std::string& fileName, InputScript& script, std::string& error)
{
    // Earlier content is dropped first. After a refused line the script holds what was read before
    // it, so the result must be checked before the script is used.
    script = InputScript();
    ScriptReading reading{script};
    std::string line;
    for (unsigned lineNumber = 1; std::getline(in, line); ++lineNumber)
        if (!ReadLine(line, reading, error))
        {
            // Blank and comment lines are counted too, so the number is the one an editor shows,
            // as in "demo.txt:3: expected an event after the frame number".
            error = fileName + ":" + std::to_string(lineNumber) + ": " + error;
            return false;
        }
    return true;
}

bool ReadInputScriptFile(const std::string& fileName, InputScript& script, std::string& error)
{
    // A folder opens as a stream that reads nothing, as an empty script would.
    std::error_code failure;
    // With an error code the test does not throw: for a missing file it is false, and the opening
    // below reports the failure.
    if (std::filesystem::is_directory(fileName, failure))
    {
        error = fileName + ": is a folder, not a script";
        return false;
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
    {
        error = fileName + ": cannot be read";
        return false;
    }
    return ReadInputScript(in, fileName, script, error);
}

std::string ScriptLine(const ScriptEvent& event)
{
    std::string text;
    switch (event.kind)
    {
    case ScriptEvent::Kind::Duration:
        text = "duration " + ShortestText(event.value);
        break;
    case ScriptEvent::Kind::Window:
        text = WindowEventText(event.window);
        break;
    case ScriptEvent::Kind::Hat:
        // Written as an axis under the hat's own name, the form JoystickAxisEvent turns back into
        // a hat event.
        text =
            "joystick-axis " + std::to_string(event.joystick) + " " + joystickHatName + " " + ShortestText(event.value);
        break;
    case ScriptEvent::Kind::Answer:
        // An answer is one line: a path holding a line break keeps its first line only.
        text = "answer " + Latin1ToUtf8(event.answer.substr(0, event.answer.find_first_of("\r\n")));
        break;
    }
    // No words means no line at all, rather than a frame number alone, which ReadEvent would
    // refuse.
    return text.empty() ? "" : std::to_string(event.frame) + " " + text;
}

// Carries no frame number, and must be written before any event line for ReadHeader to accept it.
std::string SeedLine(unsigned seed)
{
    return "seed " + std::to_string(seed);
}

// Each type keeps its position in a different member of the event's union, so only the one
// matching the type is read; other events have none.
std::optional<sf::Vector2i> MousePositionOf(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::MouseMoved:
        return sf::Vector2i(event.mouseMove.x, event.mouseMove.y);
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        return sf::Vector2i(event.mouseButton.x, event.mouseButton.y);
    case sf::Event::MouseWheelScrolled:
        return sf::Vector2i(event.mouseWheelScroll.x, event.mouseWheelScroll.y);
    default:
        return std::nullopt;
    }
}

// The joystick reports the hat like the screen: PovX grows to the right and PovY downwards.
sf::Vector2f HatAxes(float direction)
{
    if (direction < 0)
        return {0, 0};
    // The angle runs clockwise from up, hence the sine for X and the negated cosine for Y: 0 gives
    // (0, -100), 90 about (100, 0) and 45 about (70.7, -70.7).
    const double radians = direction * 3.14159265358979323846 / 180;
    return {static_cast<float>(100 * std::sin(radians)), static_cast<float>(-100 * std::cos(radians))};
}

// Gives a closed dialog, whose answer is empty, a word of its own so that the script shows it;
// DialogAnswer turns that word back into an empty answer. A message has nothing to tell but that
// it was shown.
std::string ScriptAnswer(SceneDialogs::Kind kind, const std::string& dialogAnswer)
{
    if (kind == SceneDialogs::Kind::Message)
        return "ok";
    return dialogAnswer.empty() ? closeAnswer : dialogAnswer;
}

std::string DialogAnswer(SceneDialogs::Kind kind, const std::string& scriptAnswer)
{
    switch (kind)
    {
    case SceneDialogs::Kind::Message:
        return "";
    case SceneDialogs::Kind::YesNo:
        // Whatever is neither yes nor no, the closing word included, counts as closing the dialog.
        return scriptAnswer == "yes" || scriptAnswer == "no" ? scriptAnswer : "";
    case SceneDialogs::Kind::Text:
    case SceneDialogs::Kind::File:
        // Only the exact closing word closes these; a text or path equal to it cannot be given as
        // an answer.
        return scriptAnswer == closeAnswer ? "" : scriptAnswer;
    }
    // Reached only by a kind outside the cases above, which then reads as closed.
    return "";
}
