#ifndef ORVANE_LAUNCHER_FRAMEPANEL_H
#define ORVANE_LAUNCHER_FRAMEPANEL_H

#include "launcher/OverlayPanel.h"

#include <cstddef>
#include <string>
#include <vector>

class EventsProfile;

// The most events, and the most conditions and actions, the frame panel lists.
constexpr std::size_t framePanelItems = 8;

// Where the frame goes, from the profiler's samples of the scene's events since the overlay was
// shown (the profiler samples only while it is): the events' milliseconds a frame, then the slowest
// events and the slowest conditions and actions, each with its milliseconds a frame.
class FramePanel : public OverlayPanel
{
public:
    explicit FramePanel(OverlayState& state) : state(state) {}

    std::string Title() const override { return "Frame"; }
    std::vector<std::string> Lines() override;
    int Column() const override { return 1; }

private:
    OverlayState& state;
};

// The panel's lines for that profile.
std::vector<std::string> FrameLines(const EventsProfile& profile);

#endif
