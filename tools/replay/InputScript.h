#ifndef ORVANE_REPLAY_INPUTSCRIPT_H
#define ORVANE_REPLAY_INPUTSCRIPT_H

#include "runtime/SceneDialogs.h"

#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// What a run of a game depends on besides the game, written down as text: the random seed, each
// frame's duration, and the input the game received, each with the frame it reached the game
// before. A headless run plays such a script back; a recording writes one. One line each, of the
// kinds ScriptFormat lists (their table is in replay/ScriptLines.h); docs/tools.md shows the same
// list. Names are the games' own (keys, mouse buttons, joystick axes); positions are game pixels.
// Lines starting with # and blank lines are skipped. Texts in the file are UTF-8; in memory they
// are the game's Latin-1.

struct ScriptEvent
{
    enum class Kind
    {
        Duration, // the frame lasts `value` seconds
        Window,   // `window` reaches the game's window
        Hat,      // the hat of joystick `joystick` points at `value` degrees, or -1 centred
        Answer,   // `answer` answers the next dialog the game opens
        End,      // the run ended before this frame: a recording's last line
    };

    std::uint64_t frame = 0;
    Kind kind = Kind::Window;
    sf::Event window{};
    float value = 0;
    unsigned joystick = 0;
    std::string answer;
};

// A file the run starts with in its working folder (a save), by its path there.
struct StartFile
{
    std::string name;
    std::string bytes;
};

struct InputScript
{
    std::optional<unsigned> seed;
    // The wall clock the game reads when the run starts, in seconds since 1970 read as UTC, the
    // clock then moving on by the frames' durations.
    std::optional<std::int64_t> startTime;
    std::vector<StartFile> files;
    std::optional<float> frameTime;
    std::optional<std::string> scene; // the run starts at the scene of that name, not the first
    std::vector<ScriptEvent> events;  // in frame order
};

// Reads a script; false with "FILE:LINE: reason" in `error` at the first line that is not one.
bool ReadInputScript(std::istream& in, const std::string& fileName, InputScript& script, std::string& error);
bool ReadInputScriptFile(const std::string& fileName, InputScript& script, std::string& error);

// The event's line, without its line end; empty for a window event no line describes (a key games
// cannot name, a resized window), which games cannot tell from nothing.
std::string ScriptLine(const ScriptEvent& event);
// The header lines of what the script gives (seed, start time, frame-time, scene, files), without
// their line ends.
std::vector<std::string> HeaderLines(const InputScript& script);

// Every kind of line, one a line with what it means, as the documentation lists them.
std::string ScriptFormat();

// Where the event puts the mouse, in game pixels, for the events that carry a position. A played
// back run keeps the mouse there, so a recording writes down every other move.
std::optional<sf::Vector2i> MousePositionOf(const sf::Event& event);

// The hat's two axes (PovX, PovY) as the joystick reports them for that direction: the input state
// reads them back as it. Both are 0 for -1 (centred).
sf::Vector2f HatAxes(float direction);

// Answers as a script writes them and as a dialog of that kind gives them (empty when closed). An
// answer that does not fit the dialog, a "maybe" to a yes/no question, closes it. A text typed as
// "close", or starting with a backslash, is written after one more backslash, so that it is not
// taken for the close box.
std::string ScriptAnswer(SceneDialogs::Kind kind, const std::string& dialogAnswer);
std::string DialogAnswer(SceneDialogs::Kind kind, const std::string& scriptAnswer);
inline constexpr char closeAnswer[] = "close";

// The date a played back game reads: the script's start (or midnight on 1 January 2000, UTC), as
// many seconds later as the frames played lasted, never past the last second of the year 9999.
std::tm ScriptDate(std::int64_t start, double seconds);
inline constexpr std::int64_t defaultStartTime = 946684800;

#endif
