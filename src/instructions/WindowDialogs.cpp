/*
 * Picks the modal window for the kind of question and passes on ShowModal's result; a Message
 * leaves answer untouched, and a File ignores message.
 */
#include "instructions/WindowDialogs.h"

#include "dialogs/DialogLoop.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/OpenFile.h"

bool WindowDialogs::Ask(Kind kind, const std::string& title, const std::string& message, std::string& answer)
{
    switch (kind)
    {
    case Kind::Message:
        return nw::ShowModal<nw::MsgBox>(title, message);
    case Kind::YesNo:
        return nw::ShowModal<nw::YesNoMsgBox>(title, message, answer);
    case Kind::Text:
        return nw::ShowModal<nw::TextInput>(title, message, answer);
    case Kind::File:
        return nw::ShowModal<nw::OpenFile>(title, true, answer);
    }
    // Reached only when kind holds none of the values above.
    return false;
}
