/*
 * Turns an event profile's totals into text lines of averages a frame: FramePanel::Lines takes the
 * current scene's profile and FrameLines formats it, with a heading and a list for each kind of
 * item.
 */
#include "launcher/FramePanel.h"

#include "diagnostics/EventsProfile.h"
#include "player/GameRunner.h"

#include <cstdio>

namespace
{
std::string Milliseconds(double milliseconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", milliseconds);
    return text;
}

// Keeps the order of `items`. As `listed` grows only on items of `kind`, the other kind never uses
// up the limit. An item of 30 ms over 60 frames shows as "0.500 ms".
void AddSlowest(std::vector<std::string>& lines, const char* heading, const std::vector<EventsProfile::Item>& items,
                EventsProfile::Kind kind, int frames)
{
    lines.push_back(heading);
    std::size_t listed = 0;
    for (const EventsProfile::Item& item : items)
        if (item.kind == kind && listed++ < framePanelItems)
            lines.push_back("  " + Milliseconds(item.milliseconds / frames) + "  " + Shown(item.label));
}
} // namespace

std::vector<std::string> FrameLines(const EventsProfile& profile)
{
    const int frames = profile.Frames();
    // The figures below are divided by the frame count, so zero has to leave here.
    if (frames == 0)
        return {"Events: no frame measured yet"};
    std::vector<std::string> lines = {"Events: " + Milliseconds(profile.FramesMilliseconds() / frames) +
                                      " a frame, over " + std::to_string(frames) + " frames"};
    const std::vector<EventsProfile::Item> slowest = profile.Slowest();
    AddSlowest(lines, "Slowest events", slowest, EventsProfile::Kind::Event, frames);
    AddSlowest(lines, "Slowest conditions and actions", slowest, EventsProfile::Kind::Instruction, frames);
    return lines;
}

std::vector<std::string> FramePanel::Lines()
{
    if (!state.runner)
        return {};
    return FrameLines(state.runner->CurrentScene().eventsProfile);
}
