/*
 * Shows a column of names that scrolls by pixels and reports clicks on them. The scroll bar's
 * value is the one offset that drawing, RowTop and RowAt share, so a click lands on the row seen
 * under the pointer. Loading or resizing runs Layout again, which derives the bar's range from the
 * number of names.
 */
#include "dialogs/ListBox.h"

#include "dialogs/DialogText.h"
#include "dialogs/ScrollBar.h"
#include "dialogs/Styles.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace nw
{
namespace
{
constexpr int frame = 2;      // scrollRegionStyle's border
constexpr int wheelRows = 3;  // rows moved by one notch of the mouse wheel
constexpr int textIndent = 2; // between the frame and a name

} // namespace

ListBox::ListBox(int x, int y, int w, int h) : Fl_Group(x, y, w, h)
{
    RegisterStyles();
    box(listBox);
    // Created before end(), so the bar becomes a child of this group, which then owns it.
    bar = new ScrollBar(x, y, h, true);
    bar->callback(Scrolled, this);
    end();
    Layout();
}

void ListBox::Load(std::vector<std::string> names)
{
    items = std::move(names);
    selected = -1;
    bar->SetValue(0);
    Layout();
    redraw();
}

void ListBox::Select(int index)
{
    selected = index >= 0 && index < static_cast<int>(items.size()) ? index : -1;
    redraw();
}

int ListBox::RowHeight() const
{
    return LineHeight() + 2;
}

int ListBox::RowTop(int index) const
{
    return y() + frame + index * RowHeight() - bar->Value();
}

int ListBox::RowAt(int windowY) const
{
    if (windowY < y() + frame || windowY >= y() + h() - frame)
        return -1;
    // With rows of 16 pixels, the list at y = 0 and a scroll of 20, a click at 30 gives (30 - 0 -
    // 2 + 20) / 16 = row 3.
    const int row = (windowY - y() - frame + bar->Value()) / RowHeight();
    return row < static_cast<int>(items.size()) ? row : -1;
}

void ListBox::resize(int newX, int newY, int newW, int newH)
{
    Fl_Group::resize(newX, newY, newW, newH);
    Layout(); // places the scroll bar again, whatever the group did with it
}

int ListBox::TextWidth() const
{
    return w() - 2 * frame - (bar->visible() ? ScrollBar::thickness : 0);
}

void ListBox::Layout()
{
    const int inside = std::max(0, h() - 2 * frame);
    const long long content = static_cast<long long>(items.size()) * RowHeight();
    // Ten rows of 16 pixels in a list 104 high leave 160 - 100 = 60 pixels to scroll. The product
    // is taken in 64 bits and capped so that it fits an int.
    const int range = static_cast<int>(std::min<long long>(std::max(0LL, content - inside), 1 << 30));
    bar->resize(x() + w() - frame - ScrollBar::thickness, y() + frame, ScrollBar::thickness, inside);
    bar->SetRange(range);
    // A page step is one row less than the visible height, so one row stays in view as a landmark.
    bar->SetSteps(RowHeight(), std::max(RowHeight(), inside - RowHeight()));
    if (range > 0)
        bar->show();
    else
        bar->hide();
}

void ListBox::Scrolled(Fl_Widget*, void* list)
{
    static_cast<ListBox*>(list)->redraw();
}

void ListBox::draw()
{
    draw_box();
    const int textX = x() + frame;
    const int rowHeight = RowHeight();
    fl_push_clip(textX, y() + frame, TextWidth(), h() - 2 * frame);
    UseDialogFont();
    // The first row may be cut by the top edge: at a scroll of 20 with 16-pixel rows, drawing
    // starts at row 1, 4 pixels above the clip.
    const int first = bar->Value() / rowHeight;
    for (int row = first; row < static_cast<int>(items.size()) && RowTop(row) < y() + h(); ++row)
    {
        const int top = RowTop(row);
        if (row == selected)
            DrawSelectedRow(textX, top, TextWidth(), rowHeight, active_r());
        fl_color(FL_BLACK);
        const std::string shown = Printable(items[row]);
        fl_draw(shown.c_str(), textX + textIndent, top + 1 + fl_height() - fl_descent());
    }
    fl_pop_clip();
    draw_children();
}

int ListBox::handle(int event)
{
    if (event == FL_MOUSEWHEEL)
    {
        bar->SetValue(bar->Value() + Fl::event_dy() * wheelRows * RowHeight());
        redraw();
        return 1;
    }
    if (event != FL_PUSH || (bar->visible() && Fl::event_inside(bar)))
        return Fl_Group::handle(event);
    const int row = RowAt(Fl::event_y());
    if (row < 0)
        return 1;
    // The second click counts as a double click only on the row that is already selected; two
    // quick clicks on different rows are two plain clicks.
    const bool again = Fl::event_clicks() > 0 && row == selected;
    Select(row);
    if (again && onDoubleClick)
        onDoubleClick(row);
    else if (!again && onClick)
        onClick(row);
    return 1;
}
} // namespace nw
