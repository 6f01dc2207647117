#ifndef ORVANE_REPLAY_SCRIPTLINES_H
#define ORVANE_REPLAY_SCRIPTLINES_H

#include "replay/InputScript.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The words of one line of a script, and the rest of it once the words that lead are read.
class Words
{
public:
    explicit Words(const std::string& line) : line(line) {}

    // The next word; false at the end of the line.
    bool Next(std::string& word);
    bool AtEnd();
    // Everything after the one blank that follows the last word read; the line is then read.
    std::string TakeRest();

private:
    void SkipBlanks();

    const std::string& line;
    std::size_t position = 0;
};

// One kind of line of an input script, the one source of its reading, its writing and its
// documentation. A header (seed, frame-time, scene) comes before any event and fills the script;
// an event line starts with its frame and gives one event.
struct ScriptLineKind
{
    const char* keyword;   // "key-down"
    const char* arguments; // as the documentation names them: "BUTTON X Y"; empty for none
    const char* meaning;   // what the documentation says of the line; empty when its words say all

    // A header's: reads its arguments into the script (false with the reason), and gives them back,
    // one line's each, from a script that has them.
    std::function<bool(Words&, InputScript&, std::string&)> readHeader;
    std::function<std::vector<std::string>(const InputScript&)> writeHeader;

    // An event line's: reads its arguments into the event, tells the events it writes, and gives
    // an event's arguments back (nothing for an event no line describes, which games cannot tell
    // from nothing).
    std::function<bool(Words&, ScriptEvent&, std::string&)> readEvent;
    std::function<bool(const ScriptEvent&)> writes;
    std::function<std::optional<std::string>(const ScriptEvent&)> writeEvent;

    bool IsHeader() const { return static_cast<bool>(readHeader); }
};

// Every kind of line, headers first, in the order the documentation lists them.
const std::vector<ScriptLineKind>& ScriptLineKinds();

#endif
