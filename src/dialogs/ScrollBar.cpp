/*
 * Maps mouse presses on a bar to moves of a value between 0 and the range, and draws the result. A
 * push is turned into a part by PartAt and kept in `pressed` until the release; that field steers
 * the drag, the repeat timer and the drawing. Arrow and track presses go through Step and slider
 * drags through handle, and both end in ChangeTo, which runs the callback. Slider length and
 * offset are computed afresh from size, range and value at each use.
 */
#include "dialogs/ScrollBar.h"

#include "dialogs/Styles.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace nw
{
namespace
{
constexpr double firstRepeat = 0.4;
constexpr double nextRepeats = 0.05;
} // namespace

ScrollBar::ScrollBar(int x, int y, int length, bool vertical)
    : Fl_Widget(x, y, vertical ? thickness : length, vertical ? length : thickness), vertical(vertical)
{
    RegisterStyles();
}

ScrollBar::~ScrollBar()
{
    // A pending timeout holds a raw pointer to this bar, so it must not outlive it.
    Fl::remove_timeout(Repeat, this);
}

int ScrollBar::SliderLengthFor(int length, int range)
{
    if (length <= 32)
        return 0;
    // With length 132 and range 100, 100 pixels lie between the arrows and the share is 30 / 130,
    // so 100 x 0.5 x 0.23 gives 11. At length 36 the minimum of 8 is cut to the 4 pixels
    // available.
    const double between = length - 2 * 16;
    const double share = std::max(0.1, 30.0 / (range + 30.0));
    const int slider = std::max(8, static_cast<int>(between * (between / (between + range)) * share));
    return std::min(slider, static_cast<int>(between));
}

void ScrollBar::SetRange(int newRange)
{
    range = std::max(0, newRange);
    // Clamps the old value to the new range without running the callback. The redraw below is
    // needed even when the value stays, because the slider's length depends on the range.
    SetValue(value);
    redraw();
}

void ScrollBar::SetValue(int newValue)
{
    const int clamped = std::clamp(newValue, 0, range);
    if (clamped != value)
        redraw();
    value = clamped;
}

void ScrollBar::SetSteps(int newLine, int newPage)
{
    line = std::max(1, newLine);
    page = std::max(1, newPage);
}

void ScrollBar::SetLength(int length)
{
    size(vertical ? thickness : length, vertical ? length : thickness);
}

int ScrollBar::ArrowLength() const
{
    return Length() <= 32 ? Length() / 2 : 16;
}

int ScrollBar::SliderOffset() const
{
    // The slider travels over `free` pixels: with length 132, range 100 and value 50 that is 132 -
    // 32 - 11 = 89, so the offset is 16 + 44 = 60. The product is made in long long so that a
    // large range cannot overflow it.
    const int free = Length() - 2 * ArrowLength() - SliderLength();
    return ArrowLength() + (range > 0 ? static_cast<int>(static_cast<long long>(free) * value / range) : 0);
}

int ScrollBar::EventAlong() const
{
    return vertical ? Fl::event_y() - y() : Fl::event_x() - x();
}

ScrollBar::Part ScrollBar::PartAt(int along) const
{
    if (along < ArrowLength())
        return Part::BackArrow;
    if (along >= Length() - ArrowLength())
        return Part::ForwardArrow;
    // Reached on short bars of odd length: at 31 pixels the arrows take 15 each and pixel 15
    // belongs to neither.
    if (SliderLength() == 0)
        return Part::Nothing;
    if (along < SliderOffset())
        return Part::BackTrack;
    if (along >= SliderOffset() + SliderLength())
        return Part::ForwardTrack;
    return Part::Slider;
}

void ScrollBar::ChangeTo(int newValue)
{
    const int before = value;
    SetValue(newValue);
    // Compared after clamping, so a step at either end of the range runs no callback.
    if (value != before)
        do_callback();
}

void ScrollBar::Step(Part part)
{
    switch (part)
    {
    case Part::BackArrow:
        return ChangeTo(value - line);
    case Part::ForwardArrow:
        return ChangeTo(value + line);
    case Part::BackTrack:
        return ChangeTo(value - page);
    case Part::ForwardTrack:
        return ChangeTo(value + page);
    default:
        return;
    }
}

void ScrollBar::Repeat(void* data)
{
    auto* bar = static_cast<ScrollBar*>(data);
    // Not rescheduling is what ends the repetition.
    if (bar->pressed == Part::Nothing || bar->pressed == Part::Slider)
        return;
    bar->Step(bar->pressed);
    Fl::repeat_timeout(nextRepeats, Repeat, data);
}

int ScrollBar::handle(int event)
{
    switch (event)
    {
    case FL_PUSH:
        pressed = PartAt(EventAlong());
        if (pressed == Part::Nothing)
            return 1;
        // Remembers how far into the slider it was taken, so that it does not jump to the pointer
        // on the first drag.
        if (pressed == Part::Slider)
            grab = EventAlong() - SliderOffset();
        else
        {
            Step(pressed);
            Fl::add_timeout(firstRepeat, Repeat, this);
        }
        redraw();
        return 1;
    case FL_DRAG:
        if (pressed == Part::Slider)
        {
            const int free = Length() - 2 * ArrowLength() - SliderLength();
            // The reverse of SliderOffset: 45 pixels past the back arrow, with 89 free and range
            // 100, give 50. A pointer beyond the track gives a value outside the range, which
            // SetValue clamps.
            const int offset = EventAlong() - grab - ArrowLength();
            if (free > 0)
                ChangeTo(static_cast<int>(static_cast<long long>(offset) * range / free));
        }
        return 1;
    case FL_RELEASE:
        pressed = Part::Nothing;
        Fl::remove_timeout(Repeat, this);
        redraw();
        return 1;
    default:
        return Fl_Widget::handle(event);
    }
}

void ScrollBar::DrawArrowButton(int offset, int length, bool pressedNow, bool back)
{
    const int bx = vertical ? x() : x() + offset;
    const int by = vertical ? y() + offset : y();
    const int bw = vertical ? w() : length;
    const int bh = vertical ? length : h();
    draw_box(pressedNow ? arrowDownBox : arrowUpBox, bx, by, bw, bh, FL_GRAY);
    const ArrowDirection direction = vertical ? (back ? ArrowDirection::Up : ArrowDirection::Down)
                                              : (back ? ArrowDirection::Left : ArrowDirection::Right);
    DrawArrow(bx, by, bw, bh, direction);
}

void ScrollBar::draw()
{
    fl_rectf(x(), y(), w(), h(), windowColour.r, windowColour.g, windowColour.b);
    const int arrow = ArrowLength();
    const int track = Length() - 2 * arrow;
    // The checker covers the whole track, so the slider has to be drawn after it.
    if (TrackPressed())
        vertical ? DrawChecker(x(), y() + arrow, w(), track) : DrawChecker(x() + arrow, y(), track, h());
    DrawArrowButton(0, arrow, pressed == Part::BackArrow, true);
    DrawArrowButton(Length() - arrow, arrow, pressed == Part::ForwardArrow, false);
    if (SliderLength() > 0)
    {
        const int offset = SliderOffset();
        if (vertical)
            draw_box(sliderBox, x(), y() + offset, w(), SliderLength(), FL_GRAY);
        else
            draw_box(sliderBox, x() + offset, y(), SliderLength(), h(), FL_GRAY);
    }
}
} // namespace nw
