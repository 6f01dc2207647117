#ifndef ORVANE_DIALOGS_DIALOGLOOP_H
#define ORVANE_DIALOGS_DIALOGLOOP_H

// How a dialog is shown: on the main thread, the toolkit's event loop runs until the dialog's
// window is hidden, while the game waits without being drawn or stepped.

#include <FL/Fl_Window.H>

#include <utility>

namespace nw
{
// Connects the dialogs to the display, once; false when there is no display to show them on.
bool OpenDisplay();

// Runs the toolkit's event loop until the window is hidden (by a button, the window manager's
// close box or the Escape key).
void WaitUntilClosed(Fl_Window& window);

// Builds the dialog (which shows itself), waits until it is closed, then destroys it. False,
// with nothing shown, when there is no display.
template <typename Dialog, typename... Arguments> bool ShowModal(Arguments&&... arguments)
{
    if (!OpenDisplay())
        return false;
    Dialog dialog(std::forward<Arguments>(arguments)...);
    WaitUntilClosed(dialog);
    return true;
}
} // namespace nw

#endif
