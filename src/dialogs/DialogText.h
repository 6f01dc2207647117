#ifndef ORVANE_DIALOGS_DIALOGTEXT_H
#define ORVANE_DIALOGS_DIALOGTEXT_H

// The dialogs' font and what follows from it: text sizes, the height of a text field, and names
// made fit to show.

#include <cstddef>
#include <string>

namespace nw
{
struct TextExtent
{
    int w, h;
};

// Selects the dialogs' font (the toolkit's default) for measuring and drawing.
void UseDialogFont();
// Height of one line of the dialogs' font. Needs the display, like everything measured here.
int LineHeight();
// Width of UTF-8 text in the dialogs' font, in whole pixels (rounded up), however long the text.
int TextWidth(const char* utf8, std::size_t length);
// Size of a text: the widest line by the number of lines (an empty text is one empty line).
TextExtent MeasureText(const std::string& utf8);
// Height of a one-line text field.
int TextFieldHeight();
// A game's Latin-1 title as a dialog window shows it: in UTF-8, cut as every window title is.
std::string DialogTitle(const std::string& latin1Title);
// A name as shown in a list or on a button: control characters (a line feed, say) become "?".
std::string Printable(const std::string& name);
} // namespace nw

#endif
