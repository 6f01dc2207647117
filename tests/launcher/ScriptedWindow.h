#ifndef ORVANE_TESTS_LAUNCHER_SCRIPTEDWINDOW_H
#define ORVANE_TESTS_LAUNCHER_SCRIPTEDWINDOW_H

#include "runtime/SceneWindowWrapper.h"

#include <SFML/Window/Event.hpp>

#include <deque>

// A window over another, which draws: its events are the ones the test gives, in order, and never
// the display's.
class ScriptedWindow : public SceneWindowWrapper
{
public:
    ScriptedWindow(std::unique_ptr<SceneWindow> inner, std::deque<sf::Event>& events)
        : SceneWindowWrapper(std::move(inner)), events(events)
    {
    }

    bool PollEvent(sf::Event& event) override
    {
        if (events.empty())
            return false;
        event = events.front();
        events.pop_front();
        return true;
    }

private:
    std::deque<sf::Event>& events;
};

#endif
