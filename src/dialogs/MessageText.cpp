/*
 * Lays a message out as wrapped lines and draws them, with a scroll bar when they are too high.
 * The constructor replaces control characters, then LayOut breaks the text, sizes the group to the
 * result and, if needed, breaks it again to make room for the bar. Drawing and the mouse wheel
 * then work from the stored lines and the bar's pixel offset; nothing is wrapped again later.
 */
#include "dialogs/MessageText.h"

#include "dialogs/DialogText.h"
#include "dialogs/ScrollBar.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace nw
{
namespace
{
// Room kept for the scroll bar beside a text that scrolls.
constexpr int barRoom = ScrollBar::thickness + 4;

// Reads the length of a UTF-8 character from its first byte. A stray continuation byte counts as
// one, and a sequence cut off by the end of the text is shortened to what is left, so callers
// never step past the end.
std::size_t CharacterLength(const std::string& text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

// Breaks one line (no line feed) into lines no wider than maxWidth.
void BreakParagraph(const std::string& paragraph, int maxWidth, const std::function<int(const char*, int)>& width,
                    std::vector<std::string>& lines)
{
    // Adds up character widths until the next one would not fit, then cuts at the last space seen.
    // With 10-pixel characters and maxWidth 50, "ab cd ef" becomes "ab cd" and "ef", and "abcdefg"
    // becomes "abcde" and "fg".
    std::size_t start = 0;
    while (true)
    {
        int used = 0;
        std::size_t end = start;
        std::size_t lastSpace = std::string::npos;
        while (end < paragraph.size())
        {
            const std::size_t length = CharacterLength(paragraph, end);
            const int advance = width(paragraph.data() + end, static_cast<int>(length));
            // The test on end lets the first character through even if it is wider than maxWidth;
            // without it a line could be empty and the loop would not advance.
            if (end > start && used + advance > maxWidth)
            {
                // A space that does not fit is still a place to break: the words before it fill
                // the line exactly.
                if (paragraph[end] == ' ')
                    lastSpace = end;
                break;
            }
            if (paragraph[end] == ' ')
                lastSpace = end;
            used += advance;
            end += length;
        }
        if (end >= paragraph.size())
        {
            lines.push_back(paragraph.substr(start));
            return;
        }
        // A space at the very start is no use as a break, since it would give an empty line.
        const bool atSpace = lastSpace != std::string::npos && lastSpace > start;
        const std::size_t cut = atSpace ? lastSpace : end;
        lines.push_back(paragraph.substr(start, cut - start));
        // The space at the break belongs to neither line; a cut inside a word drops nothing.
        start = atSpace ? cut + 1 : cut;
    }
}

int Widest(const std::vector<std::string>& lines)
{
    UseDialogFont();
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, TextWidth(line.data(), line.size()));
    return widest;
}
} // namespace

std::vector<std::string> BreakLines(const std::string& utf8, int maxWidth,
                                    const std::function<int(const char*, int)>& width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = utf8.find('\n', start);
        const std::string paragraph = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The paragraph is measured whole first. Summing characters, each rounded up, can give
        // more: three of 5.4 pixels add up to 18, but measure 17 together, and must not be wrapped
        // at 17.
        if (width(paragraph.c_str(), static_cast<int>(paragraph.size())) <= maxWidth)
            lines.push_back(paragraph);
        else
            BreakParagraph(paragraph, maxWidth, width, lines);
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

MessageText::MessageText(int x, int y, const std::string& utf8, int maxWidth, int maxHeight) : Fl_Group(x, y, 1, 1)
{
    std::string shown = utf8;
    // Bytes below 0x20 and 0x7F do not occur inside a multi-byte UTF-8 character, so replacing
    // single bytes leaves accented letters whole.
    for (char& c : shown)
        if (c != '\n' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F))
            c = ' ';
    LayOut(shown, maxWidth, maxHeight);
    end();
    // Moved as a whole: the scroll bar keeps its place beside the text.
    resizable(nullptr);
}

void MessageText::LayOut(const std::string& utf8, int maxWidth, int maxHeight)
{
    // TextWidth measures in whatever font is current, so the font is selected before any width is
    // taken.
    UseDialogFont();
    const auto width = [](const char* bytes, int count) { return TextWidth(bytes, static_cast<std::size_t>(count)); };
    const int lineHeight = LineHeight();
    lines = BreakLines(utf8, maxWidth, width);
    const int height =
        static_cast<int>(std::min<long long>(static_cast<long long>(lines.size()) * lineHeight, 1 << 30));
    if (height <= maxHeight)
    {
        size(Widest(lines), height);
        return;
    }
    lines = BreakLines(utf8, std::max(1, maxWidth - barRoom), width);
    // The final size comes before the bar is made, because the bar's place is taken from the
    // group's right edge.
    size(Widest(lines) + barRoom, maxHeight);
    bar = new ScrollBar(x() + w() - ScrollBar::thickness, y(), maxHeight, true);
    // Twenty lines of 16 pixels in a height of 200 leave 320 - 200 = 120 pixels to scroll.
    bar->SetRange(
        static_cast<int>(std::min<long long>(static_cast<long long>(lines.size()) * lineHeight - maxHeight, 1 << 30)));
    bar->SetSteps(lineHeight, std::max(lineHeight, maxHeight - lineHeight));
    bar->callback(Scrolled, this);
}

void MessageText::Scrolled(Fl_Widget*, void* text)
{
    static_cast<MessageText*>(text)->redraw();
}

void MessageText::draw()
{
    const int scroll = bar ? bar->Value() : 0;
    const int lineHeight = LineHeight();
    fl_push_clip(x(), y(), w() - (bar ? barRoom : 0), h());
    UseDialogFont();
    fl_color(FL_BLACK);
    for (std::size_t line = static_cast<std::size_t>(scroll / lineHeight); line < lines.size(); ++line)
    {
        const long long top = y() + static_cast<long long>(line) * lineHeight - scroll;
        if (top >= y() + h())
            break;
        fl_draw(lines[line].c_str(), x(), static_cast<int>(top) + fl_height() - fl_descent());
    }
    fl_pop_clip();
    draw_children();
}

int MessageText::handle(int event)
{
    if (event == FL_MOUSEWHEEL && bar)
    {
        bar->SetValue(bar->Value() + Fl::event_dy() * 3 * LineHeight());
        redraw();
        return 1;
    }
    return Fl_Group::handle(event);
}
} // namespace nw
