#ifndef ORVANE_RUN_SCRIPTPLAYBACK_H
#define ORVANE_RUN_SCRIPTPLAYBACK_H

#include "replay/InputScript.h"
#include "runtime/SceneDialogs.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class OffscreenWindow;

// Dialogs answered by a script, in the order the answers come; a dialog with no answer left is
// closed with its close box.
class ScriptedDialogs : public SceneDialogs
{
public:
    void Queue(const std::string& scriptAnswer) { answers.push_back(scriptAnswer); }
    bool Ask(Kind kind, const std::string& title, const std::string& message, std::string& answer) override;

private:
    std::deque<std::string> answers;
};

// A script played back frame by frame: what reaches the game before each frame, and how long the
// frame lasts.
class ScriptPlayback
{
public:
    // `frameTime`: the duration of a frame the script gives none; `startTime`: the wall clock the
    // game reads at the start (InputScript::startTime).
    ScriptPlayback(std::vector<ScriptEvent> events, float frameTime, std::int64_t startTime);

    // Queues in the window and the dialogs the events of that frame (and of the frames before it
    // not played yet); returns the frame's duration.
    float StartFrame(std::uint64_t frame, OffscreenWindow& window, ScriptedDialogs& dialogs);
    // Whether the script says the run ended before that frame.
    bool EndsBefore(std::uint64_t frame) const { return end && frame >= *end; }
    // The date the game reads once the frames played so far lasted that long.
    std::tm Date(double elapsed) const { return ScriptDate(startTime, elapsed); }

private:
    std::vector<ScriptEvent> events;
    std::optional<std::uint64_t> end;
    std::size_t next = 0;
    float frameTime;
    std::int64_t startTime;
};

#endif
