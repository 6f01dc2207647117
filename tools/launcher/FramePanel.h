#ifndef ORVANE_LAUNCHER_FRAMEPANEL_H
#define ORVANE_LAUNCHER_FRAMEPANEL_H

#include <cstddef>
#include <string>
#include <vector>

class EventsProfile;

// The most events, and the most conditions and actions, the frame panel lists.
constexpr std::size_t framePanelItems = 8;

// The debug overlay's frame panel: where the frame goes, from the profiler's samples of the
// scene's events since the overlay was shown: the events' milliseconds a frame, then the slowest
// events and the slowest conditions and actions, each with its milliseconds a frame.
std::vector<std::string> FrameLines(const EventsProfile& profile);

#endif
