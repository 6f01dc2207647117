#ifndef ORVANE_DIALOGS_SCROLLBAR_H
#define ORVANE_DIALOGS_SCROLLBAR_H

#include <FL/Fl_Widget.H>

namespace nw
{
// A scroll bar in scrollStyle: 16 pixels thick, an arrow button (arrowBtStyle) at each end and a
// slider between them. Its value runs from 0 to its range; the callback runs whenever the user
// changes it.
class ScrollBar : public Fl_Widget
{
public:
    static constexpr int thickness = 16;

    ScrollBar(int x, int y, int length, bool vertical);
    ~ScrollBar() override;

    // A bar of `length` pixels over `range` scroll positions: 0 when the bar is 32 pixels or
    // shorter, else R x (R / (R + range)) x max(0.1, 30 / (range + 30)) truncated, at least 8
    // (and no longer than R), R being the length between the arrows.
    static int SliderLengthFor(int length, int range);

    void SetRange(int range); // the value is kept within it
    int Range() const { return range; }
    void SetValue(int value); // clamped to 0 .. range
    int Value() const { return value; }
    // What one arrow click and one click on the track move.
    void SetSteps(int line, int page);
    void SetLength(int length);

    // Along the bar, from its start.
    int ArrowLength() const;
    int SliderOffset() const;
    int SliderLength() const { return SliderLengthFor(Length(), range); }
    bool TrackPressed() const { return pressed == Part::BackTrack || pressed == Part::ForwardTrack; }

protected:
    void draw() override;
    int handle(int event) override;

private:
    enum class Part
    {
        Nothing,
        BackArrow,
        ForwardArrow,
        BackTrack,
        ForwardTrack,
        Slider
    };

    int Length() const { return vertical ? h() : w(); }
    int EventAlong() const;
    Part PartAt(int along) const;
    void Step(Part part);
    void ChangeTo(int newValue); // by the user: runs the callback
    void DrawArrowButton(int offset, int length, bool pressedNow, bool back);
    static void Repeat(void* bar);

    bool vertical;
    int range = 0;
    int value = 0;
    int line = 1;
    int page = 1;
    Part pressed = Part::Nothing;
    int grab = 0; // where the slider was taken, from its start
};
} // namespace nw

#endif
