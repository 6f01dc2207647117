#include "player/XErrors.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

#include <X11/Xlib.h>

#include <set>
#include <string>

namespace
{
// The windows and drawables the server said are gone; a few are enough to recognise the game's.
// Only the main thread talks to the X server, so only it runs the handler.
constexpr std::size_t maxRemembered = 64;
std::set<unsigned long> missingResources;

void RememberMissing(const XErrorEvent& error)
{
    if (error.error_code != BadWindow && error.error_code != BadDrawable)
        return;
    if (missingResources.size() < maxRemembered)
        missingResources.insert(error.resourceid);
}

// Runs inside Xlib: it may describe the error but must send no request.
int LogXError(Display* display, XErrorEvent* error)
{
    RememberMissing(*error);
    char description[256] = {};
    XGetErrorText(display, error->error_code, description, sizeof description);
    EcrireLog("Erreur X", std::string(description) + " (requête "_latin1 + std::to_string(error->request_code) + ")");
    return 0;
}
} // namespace

void LogXErrorsInsteadOfExiting()
{
    XSetErrorHandler(LogXError);
}

bool WindowWasDestroyed(unsigned long window)
{
    return missingResources.count(window) > 0;
}

bool XDisplayOpens()
{
    // The connection stays open: a server that resets when its last client leaves would otherwise
    // be resetting, and refuse the graphics library's own connection, just after this one closed.
    static Display* const display = XOpenDisplay(nullptr);
    return display != nullptr;
}
