/*
 * Checks the text lines that FrameLines makes of an EventsProfile, first empty, then filled with
 * two frames of known times. Times go in as nanoseconds and come out as milliseconds averaged over
 * the frames.
 */
#include "launcher/FramePanel.h"

#include "diagnostics/EventsProfile.h"

#include <gtest/gtest.h>

namespace
{
using Kind = EventsProfile::Kind;

TEST(FramePanel, ListsTheSlowestEventsThenInstructionsInMillisecondsAFrame)
{
    EventsProfile profile;
    EXPECT_EQ(FrameLines(profile), std::vector<std::string>{"Events: no frame measured yet"});

    // Only the addresses matter: each one identifies an event or instruction, so adding under the
    // same key sums its times.
    const int keys[20] = {};
    for (int frame = 0; frame < 2; ++frame)
    {
        profile.AddFrame(4'000'000);
        // Added in both frames: 2'000'000 over 2 frames gives 1.000 ms.
        profile.Add(&keys[0], Kind::Event, 1'000'000, [] { return std::string("Event 1"); });
        profile.Add(&keys[1], Kind::Event, 3'000'000, [] { return std::string("Event 2"); });
        profile.Add(&keys[2], Kind::Instruction, 2'500'000, [] { return std::string("PosX, condition 1 of event 2"); });
        profile.Add(&keys[3], Kind::Instruction, 500'000, [] { return std::string("Sc\xE8ne, action 1 of event 1"); });
    }
    for (int extra = 4; extra < 20; ++extra)
        profile.Add(&keys[extra], Kind::Event, 1000, [&] { return "Event " + std::to_string(extra); });

    const std::vector<std::string> lines = FrameLines(profile);
    // The summary, a heading, the events cut to framePanelItems of the 18 added, a second heading
    // and the two instructions.
    ASSERT_EQ(lines.size(), 1 + 1 + framePanelItems + 1 + 2);
    EXPECT_EQ(lines[0], "Events: 4.000 ms a frame, over 2 frames");
    EXPECT_EQ(lines[1], "Slowest events");
    EXPECT_EQ(lines[2], "  3.000 ms  Event 2");
    EXPECT_EQ(lines[3], "  1.000 ms  Event 1");
    EXPECT_EQ(lines[framePanelItems + 2], "Slowest conditions and actions");
    EXPECT_EQ(lines[framePanelItems + 3], "  2.500 ms  PosX, condition 1 of event 2");
    EXPECT_EQ(lines[framePanelItems + 4], "  0.500 ms  Sc\xC3\xA8ne, action 1 of event 1"); // Latin-1 to UTF-8

    profile.Clear();
    EXPECT_EQ(profile.Frames(), 0);
    EXPECT_TRUE(profile.Slowest().empty());
}

} // namespace
