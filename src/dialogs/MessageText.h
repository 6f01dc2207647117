#ifndef ORVANE_DIALOGS_MESSAGETEXT_H
#define ORVANE_DIALOGS_MESSAGETEXT_H

#include <FL/Fl_Group.H>

#include <functional>
#include <string>
#include <vector>

namespace nw
{
class ScrollBar;

// The lines of a text, broken at line feeds and wherever a line would be wider than maxWidth
// (after the last space that fits, or inside a word too long for a line on its own).
// width(bytes, count) measures UTF-8 text.
std::vector<std::string> BreakLines(const std::string& utf8, int maxWidth,
                                    const std::function<int(const char*, int)>& width);

// A label: black text drawn line by line from its corner, as large as its text. A text too wide
// for maxWidth wraps; one too high for maxHeight is cut to that height and scrolls. Other
// control characters than the line feed show as spaces.
class MessageText : public Fl_Group
{
public:
    static constexpr int unlimited = 1 << 20;

    MessageText(int x, int y, const std::string& utf8, int maxWidth = unlimited, int maxHeight = unlimited);

    const std::vector<std::string>& Lines() const { return lines; }
    bool Scrolls() const { return bar != nullptr; }

protected:
    void draw() override;
    int handle(int event) override;

private:
    void LayOut(const std::string& utf8, int maxWidth, int maxHeight);
    static void Scrolled(Fl_Widget*, void* text);

    std::vector<std::string> lines;
    ScrollBar* bar = nullptr;
};
} // namespace nw

#endif
