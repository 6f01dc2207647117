/*
 * Turns the text of an input script into an InputScript and back, and holds the conversions of
 * dates, hat directions, mouse positions and dialog answers that go with it. Reading passes from
 * ReadInputScriptFile through ReadInputScript to ReadLine, which tells a header from an event and
 * hands the words to the matching entry of ScriptLineKinds. Writing and the format listing walk
 * the same table, so a new kind of line is added there and not here. ReadLine judges success by
 * `error` being empty, so callers must pass it in empty.
 */
#include "replay/InputScript.h"

#include "model/NumberText.h"
#include "replay/ScriptLines.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{
// The script so far, and what a line may still be.
struct ScriptReading
{
    InputScript& script;
    // Whether the frame of the last event read has its duration line already; ReadEvent clears it
    // when the frame number changes.
    bool frameHasDuration = false;
};

// `header` picks the half of the table to search: an event's keyword in a header's place is not
// found, and ReadLine goes on to read it as a frame number.
const ScriptLineKind* KindOf(const std::string& keyword, bool header)
{
    for (const ScriptLineKind& kind : ScriptLineKinds())
        if (kind.IsHeader() == header && keyword == kind.keyword)
            return &kind;
    return nullptr;
}

// "seed, frame-time or scene".
std::string HeaderKeywords()
{
    std::vector<std::string> keywords;
    for (const ScriptLineKind& kind : ScriptLineKinds())
        if (kind.IsHeader())
            keywords.push_back(kind.keyword);
    std::string text;
    for (std::size_t i = 0; i < keywords.size(); ++i)
        text += (i == 0 ? "" : i + 1 == keywords.size() ? " or " : ", ") + keywords[i];
    return text;
}

bool ReadEvent(const std::string& frameWord, Words& words, ScriptReading& reading, std::string& error)
{
    ScriptEvent event;
    if (!ReadExactNumber(frameWord, event.frame))
    {
        error = "\"" + frameWord + "\" is neither a frame number nor " + HeaderKeywords();
        return false;
    }
    std::vector<ScriptEvent>& events = reading.script.events;
    // With no event yet the last frame counts as 0, so the first event may have any number.
    const std::uint64_t lastFrame = events.empty() ? 0 : events.back().frame;
    if (event.frame < lastFrame)
    {
        error = "frame " + frameWord + " comes after frame " + std::to_string(lastFrame) + ": events go in frame order";
        return false;
    }
    if (event.frame != lastFrame)
        reading.frameHasDuration = false;

    std::string keyword;
    if (!words.Next(keyword))
    {
        error = "expected an event after the frame number";
        return false;
    }
    const ScriptLineKind* kind = KindOf(keyword, false);
    if (!kind)
    {
        error = "unknown event \"" + keyword + "\"";
        return false;
    }
    if (!kind->readEvent(words, event, error))
        return false;
    // The reader sets the kind, so this check can only come after it. Other events may share a
    // frame: after "5 duration 0.1", "5 key-down a" is taken and "5 duration 0.2" is refused.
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
    // getline leaves the carriage return of a Windows line end, which would otherwise count as
    // part of the last word.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    Words words(line);
    std::string first;
    if (!words.Next(first) || first[0] == '#')
        return true;
    const ScriptLineKind* header = KindOf(first, true);
    if (header && !reading.script.events.empty())
    {
        error = first + " must come before any event";
        return false;
    }
    const bool read =
        header ? header->readHeader(words, reading.script, error) : ReadEvent(first, words, reading, error);
    // A reader takes only the words it needs; what is left over is refused here for all kinds at
    // once.
    if (read && !words.AtEnd())
        error = "unexpected text at the end of the line";
    return error.empty();
}

// The keyword, then the arguments of a kind of line that has some, even empty ones.
std::string LineText(const ScriptLineKind& kind, const std::string& arguments)
{
    return *kind.arguments ? kind.keyword + (" " + arguments) : kind.keyword;
}
} // namespace

bool ReadInputScript(std::istream& in, const std::string& fileName, InputScript& script, std::string& error)
{
    // Whatever the caller's script held is dropped, and after a failure it is left partly filled.
    script = InputScript();
    ScriptReading reading{script};
    std::string line;
    for (unsigned lineNumber = 1; std::getline(in, line); ++lineNumber)
        if (!ReadLine(line, reading, error))
        {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + error;
            return false;
        }
    return true;
}

bool ReadInputScriptFile(const std::string& fileName, InputScript& script, std::string& error)
{
    // A folder opens as a stream that reads nothing, as an empty script would.
    std::error_code failure;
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
    for (const ScriptLineKind& kind : ScriptLineKinds())
        if (!kind.IsHeader() && kind.writes(event))
        {
            // No arguments at all means no line, while empty ones still give the frame and the
            // keyword, as in "12 end".
            const std::optional<std::string> arguments = kind.writeEvent(event);
            return arguments ? std::to_string(event.frame) + " " + LineText(kind, *arguments) : "";
        }
    return "";
}

std::vector<std::string> HeaderLines(const InputScript& script)
{
    std::vector<std::string> lines;
    for (const ScriptLineKind& kind : ScriptLineKinds())
        if (kind.IsHeader())
            for (const std::string& arguments : kind.writeHeader(script))
                lines.push_back(LineText(kind, arguments));
    return lines;
}

std::tm ScriptDate(std::int64_t start, double seconds)
{
    // The seconds left until the end of the year 9999. The clamp needs this not to be negative,
    // which the limit on the start-time line ensures for a start read from a script. Only whole
    // seconds count: 59.9 after 946684800 gives 00:00:59 on 1 January 2000.
    const double latest = 253402300799.0 - static_cast<double>(start);
    const std::time_t now =
        static_cast<std::time_t>(start) + static_cast<std::time_t>(std::floor(std::clamp(seconds, 0.0, latest)));
    std::tm date{};
    gmtime_r(&now, &date);
    return date;
}

std::string ScriptFormat()
{
    constexpr std::size_t meaningColumn = 28;
    std::string format;
    for (const ScriptLineKind& kind : ScriptLineKinds())
    {
        std::string line = (kind.IsHeader() ? "" : "FRAME ") + LineText(kind, kind.arguments);
        const std::string meaning = kind.meaning;
        if (!meaning.empty())
        {
            // Pads to column 28, or by two blanks when the line is that long already: "seed N"
            // grows to 28 characters, the 39 of the joystick-axis line to 41.
            line.resize(line.size() < meaningColumn ? meaningColumn : line.size() + 2, ' ');
            const std::string continued = "\n" + std::string(line.size() + 1, ' ');
            std::string text = meaning;
            // The search resumes after the inserted text, which starts with a line break itself
            // and would otherwise be found again without end.
            for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + continued.size()))
                text.replace(at, 1, continued);
            line += "(" + text + ")";
        }
        format += line + "\n";
    }
    return format;
}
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
    // Up (0) gives (0, -100) and right (90) gives (100, about 0).
    const double radians = direction * 3.14159265358979323846 / 180;
    return {static_cast<float>(100 * std::sin(radians)), static_cast<float>(-100 * std::cos(radians))};
}

std::string ScriptAnswer(SceneDialogs::Kind kind, const std::string& dialogAnswer)
{
    if (kind == SceneDialogs::Kind::Message)
        return "ok";
    if (dialogAnswer.empty())
        return closeAnswer;
    // DialogAnswer takes off the one backslash added here: a typed "close" is written "\close" and
    // comes back as "close".
    const bool typed = kind == SceneDialogs::Kind::Text || kind == SceneDialogs::Kind::File;
    return typed && (dialogAnswer == closeAnswer || dialogAnswer.front() == '\\') ? "\\" + dialogAnswer : dialogAnswer;
}

std::string DialogAnswer(SceneDialogs::Kind kind, const std::string& scriptAnswer)
{
    switch (kind)
    {
    case SceneDialogs::Kind::Message:
        return "";
    case SceneDialogs::Kind::YesNo:
        return scriptAnswer == "yes" || scriptAnswer == "no" ? scriptAnswer : "";
    case SceneDialogs::Kind::Text:
    case SceneDialogs::Kind::File:
        if (!scriptAnswer.empty() && scriptAnswer.front() == '\\')
            return scriptAnswer.substr(1);
        return scriptAnswer == closeAnswer ? "" : scriptAnswer;
    }
    return "";
}
