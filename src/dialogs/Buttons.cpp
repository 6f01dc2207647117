/*
 * Draws the dialogs' colour boxes and captioned buttons. A button has no size of its own choosing:
 * SetCaption measures the text and resizes the widget, and draw then picks frame, text colour and
 * shift from the current state.
 */
#include "dialogs/Buttons.h"

#include "dialogs/DialogText.h"
#include "dialogs/Styles.h"

#include <FL/fl_draw.H>

namespace nw
{
ColorBox::ColorBox(int x, int y, int w, int h, Rgb colour) : Fl_Box(FL_FLAT_BOX, x, y, w, h, nullptr)
{
    color(ToFlColor(colour));
}

void ColorBox::set_rect(int x, int y, int w, int h)
{
    resize(x, y, w, h);
    redraw();
}

Button::Button(int x, int y, const std::string& utf8Caption) : Fl_Button(x, y, 1, 1)
{
    RegisterStyles();
    box(btUpBox);
    down_box(btDownBox);
    // A folder named "&x" is a caption, not a keyboard shortcut.
    clear_flag(SHORTCUT_LABEL);
    SetCaption(utf8Caption);
}

void Button::SetCaption(const std::string& utf8Caption)
{
    // The widget keeps its own copy, so the caller's string may go away afterwards.
    copy_label(utf8Caption.c_str());
    const TextExtent extent = MeasureText(utf8Caption);
    // Eight pixels beyond the text leave four on each side, since draw centres it.
    size(extent.w + 8, extent.h + 8);
    redraw();
}

void Button::draw()
{
    draw_box(LooksPressed() ? btDownBox : btUpBox, color());
    UseDialogFont();
    fl_color(active_r() ? FL_BLACK : fl_rgb_color(128, 128, 128));
    const int shift = CaptionShift();
    // Captions are shown as they are: no "@" symbols, no "&" shortcuts.
    fl_draw(label(), x() + shift, y() + shift, w(), h(), FL_ALIGN_CENTER, nullptr, 0);
    draw_focus();
}

void ToggleButton::SetChecked(bool on)
{
    checked = on;
    redraw();
}
} // namespace nw
