#ifndef ORVANE_DIALOGS_MESSAGEBOXES_H
#define ORVANE_DIALOGS_MESSAGEBOXES_H

// The three small boxes: a message, a yes/no question and a text to type. Each shows its message
// at (5, 5) on a white panel, its buttons below, and is sized around them; each shows itself as it
// is built. Titles and messages are the game's Latin-1 texts.
//
// Closing a box with the window manager's close box (or Escape) leaves its answer untouched.

#include <FL/Fl_Double_Window.H>

#include <string>

class Fl_Input;

namespace nw
{
class Button;
class ColorBox;
class MessageText;

struct Rect
{
    int x, y, w, h;
};

// What the boxes share: the window, the message on its panel, and the sizing rule.
class MessageWindow : public Fl_Double_Window
{
public:
    // Widgets, owned by the window; callers and tests read their places.
    MessageText* message;
    ColorBox* panel;
    ColorBox* panelEdge;

protected:
    MessageWindow(const std::string& title, const std::string& text, int roomBelow);

    // The panel covers (0, 0) to (right, bottom), corners included; its lower edge is drawn at
    // y = bottom.
    void SetPanel(int right, int bottom);
    // Sizes the client area around the two rectangles (width: their union's + 11, height: + 16)
    // and shows the window.
    void Finish(Rect textArea, Rect button);
    // Where "Ok" goes: 20 under a narrow message, else centred under it.
    static int OkLeft(int messageWidth, int buttonWidth);
    static Rect Of(const Fl_Widget& widget);

private:
    std::string title;
};

class MsgBox : public MessageWindow
{
public:
    MsgBox(const std::string& title, const std::string& text);
    void on_button_clicked(); // closes

    Button* ok;
};

class YesNoMsgBox : public MessageWindow
{
public:
    YesNoMsgBox(const std::string& title, const std::string& text, std::string& answer);
    void on_button_yes_clicked(); // answers "yes" and closes
    void on_button_no_clicked();  // answers "no" and closes

    Button* yes;
    Button* no;

private:
    std::string& answer;
};

class TextInput : public MessageWindow
{
public:
    TextInput(const std::string& title, const std::string& text, std::string& answer);
    // Answers the text typed, in Latin-1, and closes. The Return key does not confirm.
    void on_button_clicked();

    Fl_Input* field;
    Button* ok;

private:
    std::string& answer;
};
} // namespace nw

#endif
