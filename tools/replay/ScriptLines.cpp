/*
 * Holds the table of the kinds of lines an input script has, each with its keyword, help text and
 * the functions that read and write it, and the Words cursor those readers use. A reader takes
 * words from the cursor, fills the script or the event and leaves a reason in `error` when a word
 * does not fit. A writer gives the arguments back as text, or nothing when no line can describe
 * the event. Header, StartFileLine and EventLine build the entries and MakeLineKinds lists them.
 */
#include "replay/ScriptLines.h"

#include "diagnostics/Latin1.h"
#include "instructions/InputNames.h"
#include "model/NumberText.h"
#include "runtime/InputState.h"

#include <SFML/System/Utf.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

// Leaves the cursor on the blank after the word, not past it, which TakeRest counts on. At the end
// of the line the word comes out empty and the result is false.
bool Words::Next(std::string& word)
{
    SkipBlanks();
    const std::size_t start = position;
    while (position < line.size() && !IsBlank(line[position]))
        ++position;
    word = line.substr(start, position - start);
    return !word.empty();
}

bool Words::AtEnd()
{
    SkipBlanks();
    return position == line.size();
}

// Drops just the one blank that ends the last word and keeps the others: after "answer" in "5
// answer  hi" it gives " hi". It has to follow Next directly, since AtEnd would skip blanks that
// belong to the text. The cursor then stands at the end of the line, so AtEnd is true.
std::string Words::TakeRest()
{
    const std::string rest = position < line.size() ? line.substr(position + 1) : "";
    position = line.size();
    return rest;
}

void Words::SkipBlanks()
{
    while (position < line.size() && IsBlank(line[position]))
        ++position;
}

namespace
{
using E = sf::Event;
using Kind = ScriptEvent::Kind;
using Arguments = std::optional<std::string>;

// ---- Reading the words ----------------------------------------------------------------------

// Reads the next word into `value` with `read`; otherwise the reason, naming what was expected.
template <class Value, class Read>
bool Expect(Words& words, Value& value, Read read, const std::string& what, std::string& error)
{
    // Success is read off `error`, so it must be empty on entry. Callers chain calls with &&,
    // which keeps the first reason and leaves later words unread.
    std::string word;
    if (!words.Next(word))
        error = "expected " + what;
    else if (!read(word, value))
        error = "\"" + word + "\" is not " + what;
    return error.empty();
}

bool Whole(const std::string& word, int& n)
{
    return ReadExactNumber(word, n);
}

bool Seconds(const std::string& word, float& seconds)
{
    // A NaN fails the comparison too, so it is refused along with the negative numbers.
    return ReadExactNumber(word, seconds) && seconds >= 0;
}

bool Position(Words& words, int& x, int& y, std::string& error)
{
    return Expect(words, x, Whole, "an X in game pixels", error) &&
           Expect(words, y, Whole, "a Y in game pixels", error);
}

bool Joystick(Words& words, unsigned& joystick, std::string& error)
{
    const auto read = [](const std::string& word, unsigned& n)
    { return ReadExactNumber(word, n) && n < InputState::joystickCount; };
    return Expect(words, joystick, read, "a joystick (0 or 1)", error);
}

// One character as itself (UTF-8) or as U+hex.
bool Character(const std::string& text, sf::Uint32& character)
{
    // Needs something after "U+", so a lone "U" is still the letter. "U+41" gives A; "U+4G" is
    // refused because the parse stops before the end.
    if (text.size() > 2 && text.compare(0, 2, "U+") == 0)
    {
        const char* end = text.data() + text.size();
        const auto [stop, failure] = std::from_chars(text.data() + 2, end, character, 16);
        return failure == std::errc() && stop == end && character <= 0x10FFFF;
    }
    // A cut-off sequence gives 0xFFFFFFFF, a value no character has. One character is decoded, so
    // stopping short of the end means there were more: "ab" is refused, a letter of two bytes is
    // taken.
    const auto end = sf::Utf8::decode(text.begin(), text.end(), character, 0xFFFFFFFF);
    return !text.empty() && end == text.end() && character != 0xFFFFFFFF;
}

// ---- Writing the words ----------------------------------------------------------------------

std::string PositionText(int x, int y)
{
    return std::to_string(x) + " " + std::to_string(y);
}

// Control characters and the space are written as U+hex, to be seen.
std::string CharacterText(sf::Uint32 character)
{
    if (character <= 0x20 || character == 0x7F)
    {
        // Nothing above 0x7F gets here, so four digits do: 0x0D gives "U+000D", six characters and
        // the closing zero.
        char text[8];
        std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
        return text;
    }
    std::string utf8;
    sf::Utf8::encode(character, std::back_inserter(utf8));
    return utf8;
}

// A name, or no line when the name is empty: games cannot tell what no name names.
Arguments Named(const std::string& name, const std::string& more = "")
{
    // nullopt means that no line is written, unlike an empty text, which stands for a line whose
    // arguments are empty.
    return name.empty() ? std::nullopt : Arguments(name + more);
}

// ---- The kinds of lines ---------------------------------------------------------------------

// A header line that holds one value, given once.
template <class Value, class Read, class Write>
ScriptLineKind Header(const char* keyword, const char* arguments, const char* meaning,
                      std::optional<Value> InputScript::*field, Read read, Write write)
{
    // The five empty places are the functions. The two for headers are filled in below; those for
    // events stay empty.
    ScriptLineKind kind{keyword, arguments, meaning, {}, {}, {}, {}, {}};
    kind.readHeader = [keyword, field, read](Words& words, InputScript& script, std::string& error)
    {
        // The field itself records that the line was seen. It is set only once the value has been
        // read, so a refused line leaves it alone.
        if ((script.*field).has_value())
            error = std::string(keyword) + " is given twice";
        else if (Value value{}; read(words, value, error))
            script.*field = value;
        return error.empty();
    };
    // The result is a list because a header kind may stand for several lines, as the files do;
    // here it has one entry or none.
    kind.writeHeader = [field, write](const InputScript& script)
    {
        return (script.*field).has_value() ? std::vector<std::string>{write(*(script.*field))}
                                           : std::vector<std::string>{};
    };
    return kind;
}

// The bytes as one word of a line: the backslash, blanks and control characters written "\xHH".
std::string EscapedBytes(const std::string& bytes, bool blanksToo)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char byte : bytes)
    {
        const auto code = static_cast<unsigned char>(byte);
        // A blank may stay in a file's bytes, which run to the end of the line, but not in its
        // path, which ends at the first one: "my save" becomes "my\x20save". A tab is below 0x20
        // and so is escaped in both. A line break left as it is would cut the line in two, and a
        // plain backslash would be read as an escape.
        if (code < 0x20 || code == 0x7F || code == '\\' || (blanksToo && code == ' '))
            text += {'\\', 'x', digits[code >> 4], digits[code & 0xF]};
        else
            text += byte;
    }
    return text;
}

// The bytes EscapedBytes wrote; false at a backslash that does not start "\xHH".
bool UnescapedBytes(const std::string& text, std::string& bytes)
{
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            bytes += text[i];
            continue;
        }
        unsigned code = 0;
        const char* start = text.data() + i + 2;
        // The length is checked first, so that the "x" and both digits are inside the text when
        // they are looked at. from_chars must stop after exactly two digits: "\x4G" stops after
        // one and is refused. Small letters are accepted as digits too.
        if (i + 4 > text.size() || text[i + 1] != 'x' || std::from_chars(start, start + 2, code, 16).ptr != start + 2)
            return false;
        bytes += static_cast<char>(code);
        // The loop's own step passes the fourth character of the escape.
        i += 3;
    }
    return true;
}

// Whether the path leaves the folder it is read in: absolute, or with a ".." step.
bool LeadsOut(const std::string& path)
{
    // Goes by the steps as written: "a/../b" counts as leading out although it ends inside, while
    // "a..b" does not, its dots being part of a name.
    const std::filesystem::path steps(path);
    return steps.is_absolute() || std::find(steps.begin(), steps.end(), "..") != steps.end();
}

// "file NAME BYTES": a file the run starts with, any number of them.
ScriptLineKind StartFileLine()
{
    ScriptLineKind kind{"file",
                        "PATH BYTES",
                        "a file the run starts with in its folder, a save a recording found:\nits path, then its "
                        "bytes to the end of the line; \\, the path's blanks\nand control characters written \\xHH",
                        {},
                        {},
                        {},
                        {},
                        {}};
    kind.readHeader = [](Words& words, InputScript& script, std::string& error)
    {
        // The path is unescaped before it is checked, so a ".." written as "\x2E\x2E" is seen as
        // well. The bytes are the rest of the line and not a word, so their blanks count, those at
        // the end included; with nothing after the path the file is empty.
        std::string name, path, bytes;
        if (!words.Next(name) || !UnescapedBytes(name, path) || path.empty())
            error = "expected a file's path";
        else if (LeadsOut(path))
            error = "\"" + name + "\" leads out of the run's folder";
        else if (!UnescapedBytes(words.TakeRest(), bytes))
            error = "a backslash in the file's bytes starts no \\xHH";
        else
            script.files.push_back({path, bytes});
        return error.empty();
    };
    kind.writeHeader = [](const InputScript& script)
    {
        // A file "my save" holding "a b" and a line feed gives "my\x20save a b\x0A".
        std::vector<std::string> lines;
        for (const StartFile& file : script.files)
            lines.push_back(EscapedBytes(file.name, true) + " " + EscapedBytes(file.bytes, false));
        return lines;
    };
    return kind;
}

ScriptLineKind EventLine(const char* keyword, const char* arguments, const char* meaning,
                         std::function<bool(const ScriptEvent&)> writes,
                         std::function<bool(Words&, ScriptEvent&, std::string&)> read,
                         std::function<Arguments(const ScriptEvent&)> write)
{
    // The parameters come as test, reader, writer, but the struct takes the reader before the
    // test. The two empty places are the header functions.
    return {keyword, arguments, meaning, {}, {}, std::move(read), std::move(writes), std::move(write)};
}

std::function<bool(const ScriptEvent&)> OfKind(Kind kind)
{
    return [kind](const ScriptEvent& event) { return event.kind == kind; };
}

std::function<bool(const ScriptEvent&)> OfWindow(E::EventType type)
{
    // The kind has to be tested as well: an Answer or End event keeps its zeroed `window`, whose
    // type equals E::Closed, so the type alone would match events that are not the window's.
    return [type](const ScriptEvent& event) { return event.kind == Kind::Window && event.window.type == type; };
}

ScriptLineKind KeyLine(const char* keyword, const char* meaning, E::EventType type)
{
    const auto read = [type](Words& words, ScriptEvent& event, std::string& error)
    {
        // The event's kind is Window by default, so only the type of the window event needs
        // setting.
        event.window.type = type;
        const auto named = [&](const std::string& word, sf::Keyboard::Key& key)
        {
            const auto found = KeyNamed(word);
            key = found.value_or(sf::Keyboard::Unknown);
            return found.has_value();
        };
        return Expect(words, event.window.key.code, named, "a key's name (Left, Space, a, Num1...)", error);
    };
    return EventLine(keyword, "NAME", meaning, OfWindow(type), read,
                     [](const ScriptEvent& event) { return Named(KeyName(event.window.key.code)); });
}

ScriptLineKind MouseButtonLine(const char* keyword, const char* meaning, E::EventType type)
{
    const auto read = [type](Words& words, ScriptEvent& event, std::string& error)
    {
        event.window.type = type;
        const auto named = [](const std::string& word, sf::Mouse::Button& button)
        {
            const auto found = MouseButtonNamed(word);
            button = found.value_or(sf::Mouse::Left);
            return found.has_value();
        };
        E::MouseButtonEvent& mouse = event.window.mouseButton;
        return Expect(words, mouse.button, named, "a mouse button's name (Left, Right, Middle...)", error) &&
               Position(words, mouse.x, mouse.y, error);
    };
    const auto write = [](const ScriptEvent& event)
    {
        const E::MouseButtonEvent& mouse = event.window.mouseButton;
        return Named(MouseButtonName(mouse.button), " " + PositionText(mouse.x, mouse.y));
    };
    return EventLine(keyword, "BUTTON X Y", meaning, OfWindow(type), read, write);
}

ScriptLineKind JoystickButtonLine(const char* keyword, E::EventType type)
{
    const auto read = [type](Words& words, ScriptEvent& event, std::string& error)
    {
        event.window.type = type;
        const auto button = [](const std::string& word, unsigned& n)
        { return ReadExactNumber(word, n) && n < InputState::joystickButtonCount; };
        E::JoystickButtonEvent& pressed = event.window.joystickButton;
        return Joystick(words, pressed.joystickId, error) &&
               Expect(words, pressed.button, button, "a joystick button (0 to 31)", error);
    };
    const auto write = [](const ScriptEvent& event) -> Arguments
    {
        const E::JoystickButtonEvent& button = event.window.joystickButton;
        // Gives no line for numbers the reader would refuse, so that a line written can be read
        // back.
        if (button.joystickId >= InputState::joystickCount || button.button >= InputState::joystickButtonCount)
            return std::nullopt;
        return std::to_string(button.joystickId) + " " + std::to_string(button.button);
    };
    return EventLine(keyword, "JOYSTICK BUTTON", "", OfWindow(type), read, write);
}

// An axis moves to a value from -100 to 100; the hat turns to a direction.
bool ReadJoystickAxis(Words& words, ScriptEvent& event, std::string& error)
{
    unsigned joystick = 0;
    std::string name;
    if (!Joystick(words, joystick, error))
        return false;
    if (!words.Next(name))
    {
        error = "expected a joystick axis's name (AxisX, AxisPOV...)";
        return false;
    }
    // Tested before the axis names because the hat makes an event of another kind, which holds one
    // direction in place of an axis and its position.
    if (name == joystickHatName)
    {
        event.kind = Kind::Hat;
        event.joystick = joystick;
        const auto direction = [](const std::string& word, float& degrees)
        {
            // Read as a double so that the range is checked before rounding: 359.9999999 is below
            // 360 here and becomes 360 only as a float, hence the second comparison.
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
    event.window.type = E::JoystickMoved;
    event.window.joystickMove.joystickId = joystick;
    event.window.joystickMove.axis = *axis;
    const auto value = [](const std::string& word, float& v) { return ReadExactNumber(word, v) && std::abs(v) <= 100; };
    return Expect(words, event.window.joystickMove.position, value, "a value from -100 to 100", error);
}

Arguments WriteJoystickAxis(const ScriptEvent& event)
{
    // A Hat event has its numbers in `joystick` and `value` and leaves `window` unset, so it is
    // dealt with before joystickMove is looked at.
    if (event.kind == Kind::Hat)
        return std::to_string(event.joystick) + " " + joystickHatName + " " + ShortestText(event.value);
    const E::JoystickMoveEvent& move = event.window.joystickMove;
    const std::string name = JoystickAxisName(move.axis);
    if (move.joystickId >= InputState::joystickCount || name.empty())
        return std::nullopt;
    return std::to_string(move.joystickId) + " " + name + " " + ShortestText(move.position);
}

// HeaderLines and ScriptFormat give their lines in the order of this table. ScriptLine takes the
// first entry whose test accepts the event; no two tests here accept the same event, and a new
// entry should keep it so, or its place would matter.
std::vector<ScriptLineKind> MakeLineKinds()
{
    const auto seed = [](Words& words, unsigned& value, std::string& error)
    {
        const auto read = [](const std::string& word, unsigned& n) { return ReadExactNumber(word, n); };
        return Expect(words, value, read, "a seed (a whole number from 0 to 4294967295)", error);
    };
    const auto startTime = [](Words& words, std::int64_t& value, std::string& error)
    {
        // The upper limit is the last second of the year 9999, where ScriptDate stops the clock; a
        // later start would turn the range it clamps to upside down.
        const auto read = [](const std::string& word, std::int64_t& n)
        { return ReadExactNumber(word, n) && n >= 0 && n <= 253402300799; };
        return Expect(words, value, read, "a time in seconds since 1970, up to the year 9999", error);
    };
    const auto seconds = [](Words& words, float& value, std::string& error)
    { return Expect(words, value, Seconds, "a duration in seconds (0 or more)", error); };
    const auto scene = [](Words& words, std::string& value, std::string& error)
    {
        // Taken as the rest of the line because a scene's name may hold blanks, which Next would
        // stop at.
        value = Utf8TextToLatin1(words.TakeRest());
        if (value.empty())
            error = "expected a scene's name";
        return error.empty();
    };
    // A text is one line: one holding a line break keeps its first line only.
    const auto oneLine = [](const std::string& latin1)
    { return Latin1ToUtf8(latin1.substr(0, latin1.find_first_of("\r\n"))); };
    // An empty meaning, as key-up has, leaves the parentheses out of ScriptFormat's listing.
    return {
        Header("seed", "N", "optional: the random seed", &InputScript::seed, seed,
               [](unsigned value) { return std::to_string(value); }),
        Header("start-time", "SECONDS",
               "optional: the wall clock the game reads at the start,\nin seconds since 1970 read as UTC",
               &InputScript::startTime, startTime, [](std::int64_t value) { return std::to_string(value); }),
        Header("frame-time", "SECONDS", "optional: every frame's duration unless a frame says otherwise",
               &InputScript::frameTime, seconds, [](float value) { return ShortestText(value); }),
        Header("scene", "NAME", "optional: the scene the run starts at, the rest of the line", &InputScript::scene,
               scene, oneLine),
        StartFileLine(),
        EventLine(
            "duration", "SECONDS", "that frame's duration; recordings write one per frame", OfKind(Kind::Duration),
            [](Words& words, ScriptEvent& event, std::string& error)
            {
                // Has to replace the default kind, Window: otherwise ReadEvent would miss a second
                // duration in a frame, and ScriptLine would write the event as "close".
                event.kind = Kind::Duration;
                return Expect(words, event.value, Seconds, "a duration in seconds (0 or more)", error);
            },
            [](const ScriptEvent& event) { return Arguments(ShortestText(event.value)); }),
        KeyLine("key-down", "NAME as the games name keys: Left, Space, a, Num1 ...", E::KeyPressed),
        KeyLine("key-up", "", E::KeyReleased),
        EventLine(
            "mouse-move", "X Y", "game pixels", OfWindow(E::MouseMoved),
            [](Words& words, ScriptEvent& event, std::string& error)
            {
                event.window.type = E::MouseMoved;
                return Position(words, event.window.mouseMove.x, event.window.mouseMove.y, error);
            },
            [](const ScriptEvent& event)
            { return Arguments(PositionText(event.window.mouseMove.x, event.window.mouseMove.y)); }),
        MouseButtonLine("mouse-down", "BUTTON as the games name buttons: Left, Right, Middle ...",
                        E::MouseButtonPressed),
        MouseButtonLine("mouse-up", "", E::MouseButtonReleased),
        EventLine(
            "wheel", "DELTA X Y", "", OfWindow(E::MouseWheelScrolled),
            [](Words& words, ScriptEvent& event, std::string& error)
            {
                event.window.type = E::MouseWheelScrolled;
                E::MouseWheelScrollEvent& wheel = event.window.mouseWheelScroll;
                // The line does not name a wheel, so it is taken as the vertical one. The writer
                // gives no line for another wheel, which would come back as vertical.
                wheel.wheel = sf::Mouse::VerticalWheel;
                return Expect(words, wheel.delta, ReadExactNumber<float>, "a wheel delta", error) &&
                       Position(words, wheel.x, wheel.y, error);
            },
            [](const ScriptEvent& event) -> Arguments
            {
                const E::MouseWheelScrollEvent& wheel = event.window.mouseWheelScroll;
                if (wheel.wheel != sf::Mouse::VerticalWheel)
                    return std::nullopt;
                return ShortestText(wheel.delta) + " " + PositionText(wheel.x, wheel.y);
            }),
        JoystickButtonLine("joystick-down", E::JoystickButtonPressed),
        JoystickButtonLine("joystick-up", E::JoystickButtonReleased),
        EventLine(
            "joystick-axis", "JOYSTICK AXIS VALUE",
            "AXIS as the games name axes, VALUE -100..100;\n"
            "AxisPOV, the hat, takes degrees clockwise from up, -1 centred",
            [](const ScriptEvent& event) { return event.kind == Kind::Hat || OfWindow(E::JoystickMoved)(event); },
            ReadJoystickAxis, WriteJoystickAxis),
        EventLine(
            "text", "CHARACTER",
            "a character typed, for text entry: itself, or U+hex;\n"
            "recordings write the blank, the control characters and DEL so: U+0020 is a blank",
            OfWindow(E::TextEntered),
            [](Words& words, ScriptEvent& event, std::string& error)
            {
                event.window.type = E::TextEntered;
                // The rest of the line and not a word, so that a blank given as itself after the
                // separating one is still read.
                const std::string text = words.TakeRest();
                if (!Character(text, event.window.text.unicode))
                    error = "\"" + text + "\" is not one character (itself, or U+hex)";
                return error.empty();
            },
            [](const ScriptEvent& event) { return Arguments(CharacterText(event.window.text.unicode)); }),
        EventLine(
            "answer", "TEXT",
            "the answer to the next dialog: yes, no, ok, close, or the text/path typed;\n"
            "the rest of the line, spaces kept; a text reading close or starting with \\\n"
            "is written after one more \\",
            OfKind(Kind::Answer),
            [](Words& words, ScriptEvent& event, std::string&)
            {
                event.kind = Kind::Answer;
                // Accepts anything, even no text: whether the answer fits is left to DialogAnswer,
                // which is told the kind of dialog. A leading backslash stays in place until then.
                event.answer = Utf8TextToLatin1(words.TakeRest());
                return true;
            },
            [oneLine](const ScriptEvent& event) { return Arguments(oneLine(event.answer)); }),
        EventLine(
            "end", "", "the run ended before that frame: a recording's last line,\nwhere its replay ends too",
            OfKind(Kind::End),
            [](Words&, ScriptEvent& event, std::string&)
            {
                // Takes no words: anything after "end" is left for ReadLine to refuse.
                event.kind = Kind::End;
                return true;
            },
            [](const ScriptEvent&) { return Arguments(""); }),
        EventLine(
            "close", "", "the window's close box", OfWindow(E::Closed),
            [](Words&, ScriptEvent& event, std::string&)
            {
                event.window.type = E::Closed;
                return true;
            },
            [](const ScriptEvent&) { return Arguments(""); }),
    };
}
} // namespace

const std::vector<ScriptLineKind>& ScriptLineKinds()
{
    // Made on the first call and not changed afterwards, so the pointers KindOf returns stay good
    // while the script is read.
    static const std::vector<ScriptLineKind> kinds = MakeLineKinds();
    return kinds;
}
