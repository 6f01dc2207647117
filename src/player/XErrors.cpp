#include "player/XErrors.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

#include <X11/Xlib.h>

#include <string>

namespace
{
// Runs inside Xlib: it may describe the error but must send no request.
int LogXError(Display* display, XErrorEvent* error)
{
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
