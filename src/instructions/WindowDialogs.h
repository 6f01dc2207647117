#ifndef ORVANE_INSTRUCTIONS_WINDOWDIALOGS_H
#define ORVANE_INSTRUCTIONS_WINDOWDIALOGS_H

#include "runtime/SceneDialogs.h"

// The dialog windows themselves, on the main thread: what answers a game's dialogs unless the
// scene is given something else.
class WindowDialogs : public SceneDialogs
{
public:
    bool Ask(Kind kind, const std::string& title, const std::string& message, std::string& answer) override;
};

#endif
