#ifndef ORVANE_RUN_SCRIPTPLAYBACK_H
#define ORVANE_RUN_SCRIPTPLAYBACK_H

#include "replay/InputScript.h"
#include "runtime/SceneDialogs.h"

#include <cstdint>
#include <deque>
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
    // `frameTime`: the duration of a frame the script gives none.
    ScriptPlayback(std::vector<ScriptEvent> events, float frameTime) : events(std::move(events)), frameTime(frameTime)
    {
    }

    // Queues in the window and the dialogs the events of that frame (and of the frames before it
    // not played yet); returns the frame's duration.
    float StartFrame(std::uint64_t frame, OffscreenWindow& window, ScriptedDialogs& dialogs);

private:
    std::vector<ScriptEvent> events;
    std::size_t next = 0;
    float frameTime;
};

#endif
