#ifndef ORVANE_STUDIO_EVENTSCLIPBOARD_H
#define ORVANE_STUDIO_EVENTSCLIPBOARD_H

// Events, conditions and actions as text an author can copy, paste and share: the description's
// own XML, one list element holding them ("Events", "Conditions" or "Actions"), as the studio saves
// it. Pasted text is read with the player's own XML reader; what it cannot read is refused whole.

#include <string>
#include <vector>

#include <tinyxml.h>

enum class PastedKind
{
    Events,
    Conditions,
    Actions
};

struct Pasted
{
    PastedKind kind;
    std::vector<TiXmlElement> elements;
};

// The pasted text (UTF-8, as the clipboard holds it) read back into elements; an EditError with a
// message for the author when it is not XML of events, conditions or actions.
Pasted ReadPasted(const std::string& text);

// The elements as the text to copy, in UTF-8.
std::string CopiedText(PastedKind kind, const std::vector<const TiXmlElement*>& elements);

#endif
