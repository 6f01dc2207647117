/*
 * Draws the dialogs' own gradients, borders, arrows and checker with the toolkit's primitives.
 * RegisterStyles ties the box types to drawing functions and has to run before a widget draws with
 * one of them; from then on draw_box reaches those functions by type. The button, arrow and slider
 * looks share one path, from a row of `bevels` through DrawBevel to a gradient and a frame. The
 * remaining public functions are called directly while drawing.
 */
#include "dialogs/Styles.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <iterator>
#include <utility>

namespace nw
{
namespace
{
constexpr Rgb white{255, 255, 255};
constexpr Rgb shadow{112, 112, 112};

void Line(Rgb colour, int x1, int y1, int x2, int y2)
{
    fl_color(colour.r, colour.g, colour.b);
    fl_line(x1, y1, x2, y2);
}

// One-pixel frame: `light` on the top and left edges, `dark` on the bottom and right ones.
void Frame(int x, int y, int w, int h, Rgb light, Rgb dark)
{
    // The light edges are drawn last and so take the two corners they share with the dark ones,
    // top right and bottom left. Line ends are inclusive, hence the -1.
    Line(dark, x, y + h - 1, x + w - 1, y + h - 1);
    Line(dark, x + w - 1, y, x + w - 1, y + h - 1);
    Line(light, x, y, x + w - 1, y);
    Line(light, x, y, x, y + h - 1);
}

void Raised(int x, int y, int w, int h)
{
    Frame(x, y, w, h, white, shadow);
}

void Sunken(int x, int y, int w, int h)
{
    Frame(x, y, w, h, shadow, white);
}

// The looks made of a gradient and a one-pixel border, raised at rest and sunken while pressed.
struct BevelStyle
{
    Fl_Boxtype type;
    Rgb top;
    Rgb bottom;
    bool raised;
};

// RegisterStyles takes the number of rows from this table, so a new row is registered without
// further code. It needs a box type of its own: a type registered twice keeps only the later
// function.
constexpr BevelStyle bevels[] = {
    {btUpBox, {241, 241, 241}, {210, 210, 210}, true},       // BtStyle, TBtStyle
    {btDownBox, {233, 241, 246}, {197, 220, 232}, false},    // pressed or checked
    {arrowUpBox, {242, 242, 242}, {199, 199, 203}, true},    // arrowBtStyle
    {arrowDownBox, {232, 246, 253}, {164, 213, 239}, false}, // pressed
    {sliderBox, {210, 210, 210}, {241, 241, 241}, true},     // scrollStyle's slider
};

// A box drawing function is not told its type, so each row gets its own instance, with the row
// number as template argument.
template <std::size_t index> void DrawBevel(int x, int y, int w, int h, Fl_Color)
{
    const BevelStyle& style = bevels[index];
    DrawGradient(x, y, w, h, style.top, style.bottom);
    if (style.raised)
        Raised(x, y, w, h);
    else
        Sunken(x, y, w, h);
}

// Registers one DrawBevel instance per row; the numbers 1, 1, 2, 2 are the border's insets: left,
// top, total width and total height.
template <std::size_t... indices> void RegisterBevels(std::index_sequence<indices...>)
{
    (Fl::set_boxtype(bevels[indices].type, DrawBevel<indices>, 1, 1, 2, 2), ...);
}

// Two pixels deep: an outer and an inner sunken frame.
void ScrollRegion(int x, int y, int w, int h, Fl_Color)
{
    Frame(x, y, w, h, {128, 128, 128}, white);
    // One pixel in on each side, hence 2 less in width and height; together the frames fill the
    // inset of 2 given in RegisterStyles.
    Frame(x + 1, y + 1, w - 2, h - 2, {64, 64, 64}, {212, 208, 200});
}

// White, or (212, 208, 200) when the list is disabled, inside the scroll region's frame.
void ListBackground(int x, int y, int w, int h, Fl_Color colour)
{
    // The toolkit sets this state for the widget whose box is being drawn; the function itself
    // receives no widget.
    const Rgb fill = Fl::draw_box_active() ? white : Rgb{212, 208, 200};
    fl_rectf(x + 2, y + 2, w - 4, h - 4, fill.r, fill.g, fill.b);
    ScrollRegion(x, y, w, h, colour);
}

unsigned char Mix(unsigned char from, unsigned char to, int step, int steps)
{
    // Multiplies before dividing to keep the fraction, in int so that a falling channel works:
    // from 241 to 210 at step 10 of 20 gives 241 - 15 = 226. `steps` must not be 0.
    return static_cast<unsigned char>(from + (to - from) * step / steps);
}
} // namespace

void RegisterStyles()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterBevels(std::make_index_sequence<std::size(bevels)>());
    Fl::set_boxtype(scrollRegionBox, ScrollRegion, 2, 2, 4, 4);
    Fl::set_boxtype(listBox, ListBackground, 2, 2, 4, 4);
}

Fl_Color ToFlColor(Rgb colour)
{
    return fl_rgb_color(colour.r, colour.g, colour.b);
}

void DrawGradient(int x, int y, int w, int h, Rgb top, Rgb bottom)
{
    // With h - 1 steps the last row gets exactly `bottom`. The minimum of 1 avoids a division by
    // zero for a single row, which is then drawn in `top`.
    const int steps = std::max(1, h - 1);
    for (int row = 0; row < h; ++row)
    {
        fl_color(Mix(top.r, bottom.r, row, steps), Mix(top.g, bottom.g, row, steps), Mix(top.b, bottom.b, row, steps));
        fl_xyline(x, y + row, x + w - 1);
    }
}

void DrawSelectedRow(int x, int y, int w, int h, bool active)
{
    if (active)
        DrawGradient(x, y, w, h, {227, 243, 252}, {197, 232, 250});
    else
        DrawGradient(x, y, w, h, {140, 190, 255}, {130, 160, 250});
}

void DrawArrow(int x, int y, int w, int h, ArrowDirection direction)
{
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    // A 16 x 16 button gives size 4 and centre (8, 8), so the up arrow has its base from (4, 10)
    // to (12, 10) and its tip at (8, 5).
    const int size = std::max(2, std::min(w, h) / 4);
    fl_color(FL_BLACK);
    switch (direction)
    {
    case ArrowDirection::Up:
        fl_polygon(cx - size, cy + size / 2, cx + size, cy + size / 2, cx, cy - size / 2 - 1);
        break;
    case ArrowDirection::Down:
        fl_polygon(cx - size, cy - size / 2, cx + size, cy - size / 2, cx, cy + size / 2 + 1);
        break;
    case ArrowDirection::Left:
        fl_polygon(cx + size / 2, cy - size, cx + size / 2, cy + size, cx - size / 2 - 1, cy);
        break;
    case ArrowDirection::Right:
        fl_polygon(cx - size / 2, cy - size, cx - size / 2, cy + size, cx + size / 2 + 1, cy);
        break;
    }
}

void DrawChecker(int x, int y, int w, int h)
{
    fl_rectf(x, y, w, h, 43, 47, 55);
    fl_color(FL_BLACK);
    for (int row = 0; row < h; ++row)
        for (int column = row % 2; column < w; column += 2)
            fl_point(x + column, y + row);
}
} // namespace nw
