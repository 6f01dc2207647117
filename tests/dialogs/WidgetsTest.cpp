// The dialogs' own widgets: scroll bar geometry and behaviour, list box rows, and the colours
// their styles paint.
#include "ScreenDriver.h"

#include "dialogs/Buttons.h"
#include "dialogs/DialogLoop.h"
#include "dialogs/ListBox.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/MessageText.h"
#include "dialogs/ScrollBar.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <gtest/gtest.h>

using namespace screen;

namespace
{
TEST(DialogScrollBar, SliderLengthFollowsTheBarAndTheRange)
{
    const struct
    {
        int length, range, slider;
    } cases[] = {
        {32, 0, 0},                  // too short for a slider
        {100, 0, 68},                // everything shown: the whole room between the arrows
        {500, 50, 158},              // 468 x 468 / 518 x 30 / 80
        {100, 100, 8},               // never shorter than 8
        {500, 10000, 8}, {33, 0, 1}, // nor longer than the room between the arrows
    };
    for (const auto& c : cases)
        EXPECT_EQ(nw::ScrollBar::SliderLengthFor(c.length, c.range), c.slider) << c.length << ", " << c.range;

    nw::ScrollBar bar(0, 0, 20, true);
    EXPECT_EQ(bar.ArrowLength(), 10);
    bar.SetLength(200);
    EXPECT_EQ(bar.ArrowLength(), 16);
    EXPECT_EQ(bar.w(), 16);
    bar.SetRange(50);
    bar.SetValue(80);
    EXPECT_EQ(bar.Value(), 50);
    EXPECT_EQ(bar.SliderOffset() + bar.SliderLength(), 200 - 16);
}

class DialogWidgetsOnScreen : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(nw::OpenDisplay()); }

    template <typename Condition> static bool Within(Condition condition)
    {
        for (int i = 0; i < 200 && !condition(); ++i)
            Fl::wait(0.01);
        return condition();
    }
};

TEST_F(DialogWidgetsOnScreen, ArrowsTrackWheelAndRowsScrollTheList)
{
    Fl_Double_Window window(200, 150);
    auto* list = new nw::ListBox(0, 0, 200, 150);
    window.end();
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i)
        names.push_back("name " + std::to_string(i));
    list->Load(names);
    int clicked = -1;
    list->onClick = [&](int index) { clicked = index; };
    window.show();
    WaitUntilShown(window);

    nw::ScrollBar& bar = list->Bar();
    ASSERT_TRUE(bar.visible());
    const int row = list->RowHeight();
    const int barX = CentreX(bar);
    ClickIn(window, barX, bar.y() + bar.h() - 5).Wait();
    EXPECT_TRUE(Within([&] { return bar.Value() == row; }));

    ClickIn(window, barX, bar.y() + bar.h() - 20).Wait(); // the track below the slider
    EXPECT_TRUE(Within([&] { return bar.Value() > row; }));
    const int afterPage = bar.Value();

    Xdotool({"click", "5"}).Wait(); // the wheel, one notch down
    EXPECT_TRUE(Within([&] { return bar.Value() == afterPage + 3 * row; }));

    const int top = bar.Value() / row + 1;
    ClickIn(window, 20, list->RowTop(top) + row / 2).Wait();
    EXPECT_TRUE(Within([&] { return clicked == top; }));
    EXPECT_EQ(list->Selected(), top);
    list->Load({"only"});
    EXPECT_EQ(list->Selected(), -1);
    EXPECT_FALSE(bar.visible());
}

TEST_F(DialogWidgetsOnScreen, StylesPaintTheirColours)
{
    std::string answer;
    nw::YesNoMsgBox box("", "Ok?", answer);
    WaitUntilShown(box);
    const int h = box.message->h();
    EXPECT_EQ(Pixel(box, 150, 2), (Rgb{255, 255, 255}));         // the panel
    EXPECT_EQ(Pixel(box, 150, h + 15), (Rgb{223, 223, 223}));    // its lower edge
    EXPECT_EQ(Pixel(box, 2, box.h() - 2), (Rgb{240, 240, 240})); // the window
    // A button at rest, inside its border and focus mark: lighter at the top than at the bottom.
    const auto top = Pixel(box, box.no->x() + 3, box.no->y() + 2);
    const auto bottom = Pixel(box, box.no->x() + 3, box.no->y() + box.no->h() - 3);
    EXPECT_GT(top[0], bottom[0]);
    EXPECT_GE(top[0], 235);
    EXPECT_LE(bottom[0], 215);
    EXPECT_EQ(top[0], top[2]);
}
} // namespace
