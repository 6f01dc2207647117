#ifndef ORVANE_DIALOGS_DIALOGLOOP_H
#define ORVANE_DIALOGS_DIALOGLOOP_H

// How a dialog is shown: on the main thread, the toolkit's event loop runs until the dialog's
// window is hidden, while the game waits without being drawn or stepped.

#include <FL/Fl_Window.H>

#include <string>
#include <utility>

namespace nw
{
// Connects the dialogs to the display, once; false when there is no display to show them on.
bool OpenDisplay();

// Shows the window titled with the game's Latin-1 text: the toolkit writes its UTF-8 label as the
// plain title too, which holds Latin-1, so that one is written again.
void ShowTitled(Fl_Window& window, const std::string& latin1Title);

// Runs the toolkit's event loop until the window is hidden (by a button, the window manager's
// close box or the Escape key).
void WaitUntilClosed(Fl_Window& window);

// Sends the toolkit's pending requests to the display and waits until it has carried them out.
void SendPendingRequests();

// Builds the dialog (which shows itself), waits until it is closed, then destroys it; the dialog
// has left the screen when this returns. False, with nothing shown, when there is no display.
template <typename Dialog, typename... Arguments> bool ShowModal(Arguments&&... arguments)
{
    if (!OpenDisplay())
        return false;
    {
        Dialog dialog(std::forward<Arguments>(arguments)...);
        WaitUntilClosed(dialog);
    }
    // Hiding and destroying the window are requests that wait in the toolkit's own connection:
    // nothing else would send them, since the game draws through a connection of its own.
    SendPendingRequests();
    return true;
}
} // namespace nw

#endif
