#ifndef ORVANE_DIALOGS_LISTBOX_H
#define ORVANE_DIALOGS_LISTBOX_H

#include <FL/Fl_Group.H>

#include <functional>
#include <string>
#include <vector>

namespace nw
{
class ScrollBar;

// A list of names in LbStyle, framed by scrollRegionStyle, with a vertical scroll bar when the
// names do not fit. One name at most is selected. Names are kept exactly; a control character
// in a name (a line feed, say) is shown as "?".
class ListBox : public Fl_Group
{
public:
    ListBox(int x, int y, int w, int h);

    // Nothing selected, scrolled to the top.
    void Load(std::vector<std::string> names);
    const std::vector<std::string>& Items() const { return items; }
    int Selected() const { return selected; } // -1 when none
    void Select(int index);                   // -1 clears the selection

    int RowHeight() const;
    // The row shown at window height y, -1 when none is.
    int RowAt(int y) const;
    // Window height of the top of the row, wherever it is scrolled.
    int RowTop(int index) const;
    ScrollBar& Bar() { return *bar; }

    void resize(int x, int y, int w, int h) override;

    std::function<void(int)> onClick;       // a name was clicked (and selected)
    std::function<void(int)> onDoubleClick; // a name was clicked twice

protected:
    void draw() override;
    int handle(int event) override;

private:
    void Layout();
    int TextWidth() const;
    static void Scrolled(Fl_Widget*, void* list);

    std::vector<std::string> items;
    int selected = -1;
    ScrollBar* bar;
};
} // namespace nw

#endif
