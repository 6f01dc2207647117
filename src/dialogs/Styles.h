#ifndef ORVANE_DIALOGS_STYLES_H
#define ORVANE_DIALOGS_STYLES_H

// The look of the dialog windows, in place of the toolkit's own: gradients and borders registered
// once as box types, plus the few drawings that are not boxes (arrows, the pressed scroll bar).

#include <FL/Enumerations.H>

namespace nw
{
struct Rgb
{
    unsigned char r, g, b;
};

// Background of every dialog window.
constexpr Rgb windowColour{240, 240, 240};

// Box types; valid once RegisterStyles has run.
constexpr Fl_Boxtype btUpBox = FL_FREE_BOXTYPE;                                      // BtStyle at rest
constexpr Fl_Boxtype btDownBox = static_cast<Fl_Boxtype>(FL_FREE_BOXTYPE + 1);       // BtStyle pressed
constexpr Fl_Boxtype arrowUpBox = static_cast<Fl_Boxtype>(FL_FREE_BOXTYPE + 2);      // arrowBtStyle at rest
constexpr Fl_Boxtype arrowDownBox = static_cast<Fl_Boxtype>(FL_FREE_BOXTYPE + 3);    // arrowBtStyle pressed
constexpr Fl_Boxtype sliderBox = static_cast<Fl_Boxtype>(FL_FREE_BOXTYPE + 4);       // scrollStyle slider
constexpr Fl_Boxtype scrollRegionBox = static_cast<Fl_Boxtype>(FL_FREE_BOXTYPE + 5); // scrollRegionStyle
constexpr Fl_Boxtype listBox = static_cast<Fl_Boxtype>(FL_FREE_BOXTYPE + 6);         // LbStyle background

// Registers the box types; later calls do nothing.
void RegisterStyles();

Fl_Color ToFlColor(Rgb colour);

// A vertical gradient from `top` on the first row to `bottom` on the last.
void DrawGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);

// The selected row of a list box (LbStyle).
void DrawSelectedRow(int x, int y, int w, int h, bool active);

enum class ArrowDirection
{
    Up,
    Down,
    Left,
    Right
};
// A black arrow centred in the rectangle.
void DrawArrow(int x, int y, int w, int h, ArrowDirection direction);

// The black and (43, 47, 55) checker of a scroll bar's background while it is pressed.
void DrawChecker(int x, int y, int w, int h);
} // namespace nw

#endif
