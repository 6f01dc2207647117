#include "dialogs/DialogText.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

namespace nw
{
void UseDialogFont()
{
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
}

int LineHeight()
{
    UseDialogFont();
    return fl_height();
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
        const int width = static_cast<int>(std::ceil(fl_width(utf8.data() + start, static_cast<int>(length))));
        extent.w = std::max(extent.w, width);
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

std::string Printable(const std::string& name)
{
    std::string shown = name;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return shown;
}
} // namespace nw
