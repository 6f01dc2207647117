#ifndef ORVANE_RUNTIME_SCENEDIALOGS_H
#define ORVANE_RUNTIME_SCENEDIALOGS_H

#include <string>

// What answers the dialogs a game opens: the dialog windows, or whoever plays the game in their
// place (a scripted run answers from its script, a recording notes each answer).
class SceneDialogs
{
public:
    enum class Kind
    {
        Message, // a message with "Ok"; no answer
        YesNo,   // "yes", "no", or empty when closed
        Text,    // the text confirmed, or empty when closed
        File,    // the full path of the file chosen, or empty when closed
    };

    virtual ~SceneDialogs() = default;

    // Asks and waits for the answer (left empty by a message); false when the dialog could not be
    // shown at all.
    virtual bool Ask(Kind kind, const std::string& title, const std::string& message, std::string& answer) = 0;
};

#endif
