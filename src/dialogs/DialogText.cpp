#include "dialogs/DialogText.h"

#include "diagnostics/Latin1.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

namespace nw
{
namespace
{
// The window system measures text in 16 bits: a text wider than 32,767 pixels comes back with a
// wrapped, even negative, width. Pieces of this many bytes stay far below that in any font size
// the dialogs use.
constexpr std::size_t measuredPiece = 256;

bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}
} // namespace

void UseDialogFont()
{
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
}

int LineHeight()
{
    UseDialogFont();
    return fl_height();
}

int TextWidth(const char* utf8, std::size_t length)
{
    double width = 0;
    std::size_t start = 0;
    while (start < length)
    {
        // Cut between characters, never inside one.
        std::size_t end = std::min(length, start + measuredPiece);
        while (end < length && end > start + 1 && !StartsCharacter(utf8[end]))
            --end;
        width += fl_width(utf8 + start, static_cast<int>(end - start));
        start = end;
    }
    return static_cast<int>(std::ceil(width));
}

TextExtent MeasureText(const std::string& utf8)
{
    UseDialogFont();
    TextExtent extent{0, 0};
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = utf8.find('\n', start);
        const std::size_t length = (end == std::string::npos ? utf8.size() : end) - start;
        extent.w = std::max(extent.w, TextWidth(utf8.data() + start, length));
        extent.h += fl_height();
        if (end == std::string::npos)
            return extent;
        start = end + 1;
    }
}

int TextFieldHeight()
{
    return LineHeight() + 8;
}

std::string DialogTitle(const std::string& latin1Title)
{
    return Latin1ToUtf8(latin1Title.substr(0, maxWindowTitleLength));
}

std::string Printable(const std::string& name)
{
    std::string shown = name;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return shown;
}
} // namespace nw
