/*
 * Feeds a list of events to a run frame by frame: a cursor moves forward through the list, sending
 * input to the window and answers to the dialogs. It needs events sorted by frame and calls with
 * rising frame numbers, as the cursor does not go back.
 */
#include "run/ScriptPlayback.h"

#include "run/OffscreenWindow.h"

bool ScriptedDialogs::Ask(Kind kind, const std::string&, const std::string&, std::string& answer)
{
    // Cleared first, so that text the caller left there is not taken for an answer when the queue
    // is empty.
    answer.clear();
    if (!answers.empty())
    {
        answer = DialogAnswer(kind, answers.front());
        answers.pop_front();
    }
    return true;
}

namespace
{
// The hat turns as the joystick reports it: both its axes move.
void QueueHat(OffscreenWindow& window, unsigned joystick, float direction)
{
    const sf::Vector2f axes = HatAxes(direction);
    sf::Event move{};
    move.type = sf::Event::JoystickMoved;
    move.joystickMove.joystickId = joystick;
    move.joystickMove.axis = sf::Joystick::PovX;
    move.joystickMove.position = axes.x;
    window.Queue(move);
    move.joystickMove.axis = sf::Joystick::PovY;
    move.joystickMove.position = axes.y;
    window.Queue(move);
}
} // namespace

ScriptPlayback::ScriptPlayback(std::vector<ScriptEvent> events_, float frameTime_, std::int64_t startTime_)
    : events(std::move(events_)), frameTime(frameTime_), startTime(startTime_)
{
    // The first End in the list counts; later ones are ignored.
    for (const ScriptEvent& event : events)
        if (event.kind == ScriptEvent::Kind::End && !end)
            end = event.frame;
}

float ScriptPlayback::StartFrame(std::uint64_t frame, OffscreenWindow& window, ScriptedDialogs& dialogs)
{
    float duration = frameTime;
    for (; next < events.size() && events[next].frame <= frame; ++next)
    {
        const ScriptEvent& event = events[next];
        switch (event.kind)
        {
        case ScriptEvent::Kind::Duration:
            // A duration holds for its own frame alone: if the first call is for frame 5, one of
            // frame 3 is passed over without effect.
            if (event.frame == frame)
                duration = event.value;
            break;
        case ScriptEvent::Kind::Window:
            window.Queue(event.window);
            break;
        case ScriptEvent::Kind::Hat:
            QueueHat(window, event.joystick, event.value);
            break;
        case ScriptEvent::Kind::Answer:
            dialogs.Queue(event.answer);
            break;
        case ScriptEvent::Kind::End:
            break;
        }
    }
    return duration;
}
