#ifndef ORVANE_LAUNCHER_MESSAGESPANEL_H
#define ORVANE_LAUNCHER_MESSAGESPANEL_H

#include "launcher/OverlayPanel.h"

class ErrorReport;

// What went wrong, the latest first: what --watch says (the last reload, the checker's findings),
// the errors the scene reported, and the other warnings and errors of the log, without its loading
// progress (the whole log stays in last-run.log).
class MessagesPanel : public OverlayPanel
{
public:
    explicit MessagesPanel(OverlayState& state) : state(state) {}

    std::string Title() const override { return "Messages"; }
    std::vector<std::string> Lines() override;
    int Column() const override { return 1; }

private:
    OverlayState& state;
};

// The panel's lines: `watchLines` (UTF-8) as they are, then the scene's errors and the log's
// warnings and errors (Latin-1, oldest first as the log keeps them), each newest first.
std::vector<std::string> MessageLines(const std::vector<std::string>& watchLines, const ErrorReport& errors,
                                      const std::vector<std::string>& logProblems);

#endif
