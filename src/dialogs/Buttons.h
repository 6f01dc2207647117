#ifndef ORVANE_DIALOGS_BUTTONS_H
#define ORVANE_DIALOGS_BUTTONS_H

// The plain widgets of the dialog windows: coloured panels, push buttons (BtStyle) and toggle
// buttons (TBtStyle).

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>

#include <string>

namespace nw
{
struct Rgb;

// A widget callback that runs a handler of the widget's owner, given as the callback's data.
template <typename Owner, void (Owner::*handler)()> void CallHandler(Fl_Widget*, void* owner)
{
    (static_cast<Owner*>(owner)->*handler)();
}

// A rectangle filled with one colour.
class ColorBox : public Fl_Box
{
public:
    ColorBox(int x, int y, int w, int h, Rgb colour);
    void set_rect(int x, int y, int w, int h);
};

// A push button whose size follows its caption: the widest line plus 8, the lines' height plus 8.
class Button : public Fl_Button
{
public:
    Button(int x, int y, const std::string& utf8Caption);
    // Replaces the caption and recomputes the size.
    void SetCaption(const std::string& utf8Caption);

protected:
    void draw() override;
    // How far the caption moves right and down in the current state.
    virtual int CaptionShift() const { return 0; }
    virtual bool LooksPressed() const { return value() != 0; }
};

// A button that stays sunken while checked; its caption moves 2 pixels while pressed, 1 while
// checked. Clicking does not check it: its owner does.
class ToggleButton : public Button
{
public:
    using Button::Button;
    bool Checked() const { return checked; }
    void SetChecked(bool on);

protected:
    int CaptionShift() const override { return value() ? 2 : checked ? 1 : 0; }
    bool LooksPressed() const override { return value() || checked; }

private:
    bool checked = false;
};
} // namespace nw

#endif
