/*
 * Builds the message, yes/no and text input boxes on a common window. Each constructor lets
 * MessageWindow create the panel and message, places its own widgets from the message's size, then
 * calls Finish, which sizes and shows the window. Button handlers store the answer, if there is
 * one, and hide the window, which ends the wait in WaitUntilClosed.
 */
#include "dialogs/MessageBoxes.h"

#include "diagnostics/Latin1.h"
#include "dialogs/Buttons.h"
#include "dialogs/DialogLoop.h"
#include "dialogs/DialogText.h"
#include "dialogs/MessageText.h"
#include "dialogs/Styles.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>

#include <algorithm>

namespace nw
{
namespace
{
// A message larger than this wraps and scrolls, so the window and its buttons stay on screen.
constexpr int screenMargin = 40;
// Yes/no box: a narrower message is laid out as if it were this wide.
constexpr int yesNoNarrowest = 120;
// Replaces the width of messages under 120 pixels; those from 120 to 145 keep their own.
constexpr int yesNoWidth = 146;
// Text input box: the field is never narrower than this.
constexpr int narrowestField = 200;

void Close(Fl_Widget* window, void*)
{
    window->hide();
}
} // namespace

// Needs an open display, for the work area and the text sizes. The 1 by 1 size holds only until
// Finish. Widgets created from here until end() become children of this window, which deletes
// them.
MessageWindow::MessageWindow(const std::string& title, const std::string& text, int roomBelow)
    : Fl_Double_Window(1, 1), title(title)
{
    RegisterStyles();
    copy_label(DialogTitle(title).c_str());
    color(ToFlColor(windowColour));
    callback(Close);
    panel = new ColorBox(0, 0, 1, 1, {255, 255, 255});
    panelEdge = new ColorBox(0, 0, 1, 1, {223, 223, 223});
    int areaX, areaY, areaW, areaH;
    Fl::screen_work_area(areaX, areaY, areaW, areaH);
    // The text's limits are what the work area leaves after the margin and the room for buttons: a
    // height of 1080 with 100 below gives 940. The lower bounds keep a usable text area on a tiny
    // screen.
    message = new MessageText(5, 5, Latin1ToUtf8(text), std::max(200, areaW - screenMargin),
                              std::max(100, areaH - roomBelow - screenMargin));
}

void MessageWindow::SetPanel(int right, int bottom)
{
    panel->set_rect(0, 0, right + 1, bottom + 1);
    panelEdge->set_rect(0, bottom, right + 1, 1);
}

// Call it last in a constructor, as end() stops new widgets from joining the window. A 100 by 20
// message at (5, 5) with a button 22 high at y = 44 spans 5 to 104 and 5 to 65, giving a window of
// 110 by 76.
void MessageWindow::Finish(Rect textArea, Rect button)
{
    const int left = std::min(textArea.x, button.x);
    const int top = std::min(textArea.y, button.y);
    const int right = std::max(textArea.x + textArea.w, button.x + button.w) - 1;
    const int bottom = std::max(textArea.y + textArea.h, button.y + button.h) - 1;
    end();
    size(right - left + 11, bottom - top + 16);
    ShowTitled(*this, title);
}

int MessageWindow::OkLeft(int messageWidth, int buttonWidth)
{
    // The 5 is the message's own left offset: a message 100 wide and a button 30 wide give 5 + 50
    // - 15 = 40.
    return messageWidth < 60 ? 20 : 5 + messageWidth / 2 - buttonWidth / 2;
}

Rect MessageWindow::Of(const Fl_Widget& widget)
{
    return {widget.x(), widget.y(), widget.w(), widget.h()};
}

MsgBox::MsgBox(const std::string& title, const std::string& text) : MessageWindow(title, text, 100)
{
    const int w = message->w();
    const int h = message->h();
    SetPanel(w + 10, h + 15);
    ok = new Button(0, h + 24, "Ok");
    ok->position(OkLeft(w, ok->w()), ok->y());
    ok->callback(CallHandler<MsgBox, &MsgBox::on_button_clicked>, this);
    Finish(Of(*message), Of(*ok));
}

void MsgBox::on_button_clicked()
{
    hide();
}

// The answer is kept by reference, so the caller's string must outlive the box.
YesNoMsgBox::YesNoMsgBox(const std::string& title, const std::string& text, std::string& answer)
    : MessageWindow(title, text, 100), answer(answer)
{
    const int width = message->w() < yesNoNarrowest ? yesNoWidth : message->w();
    const int h = message->h();
    SetPanel(width + 10, h + 15);
    yes = new Button(0, h + 24, "Oui");
    // The buttons stand 5 pixels either side of the middle: at width 146, "Oui" ends at 68 and
    // "Non" starts at 78.
    yes->position(width / 2 - yes->w() - 5, yes->y());
    yes->callback(CallHandler<YesNoMsgBox, &YesNoMsgBox::on_button_yes_clicked>, this);
    no = new Button(width / 2 + 5, h + 24, "Non");
    no->callback(CallHandler<YesNoMsgBox, &YesNoMsgBox::on_button_no_clicked>, this);
    Finish({5, 5, width, h}, Of(*yes));
}

void YesNoMsgBox::on_button_yes_clicked()
{
    answer = "yes";
    hide();
}

void YesNoMsgBox::on_button_no_clicked()
{
    answer = "no";
    hide();
}

TextInput::TextInput(const std::string& title, const std::string& text, std::string& answer)
    : MessageWindow(title, text, 150), answer(answer)
{
    const int w = message->w();
    const int h = message->h();
    // The field is 5 narrower than this width, hence the added 5 that keeps it at 200 or more.
    const int width = std::max(w, narrowestField + 5);
    SetPanel(width + 10, h + 65);
    field = new Fl_Input(5, h + 20, width - 5, TextFieldHeight());
    ok = new Button(0, h + 74, "Ok");
    ok->position(OkLeft(w, ok->w()), ok->y());
    ok->callback(CallHandler<TextInput, &TextInput::on_button_clicked>, this);
    Finish({5, 5, width, h}, Of(*ok));
}

void TextInput::on_button_clicked()
{
    // The field holds UTF-8, so the text is converted back before the game reads it.
    answer = Utf8TextToLatin1(field->value());
    hide();
}
} // namespace nw
