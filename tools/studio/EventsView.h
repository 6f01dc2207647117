#ifndef ORVANE_STUDIO_EVENTSVIEW_H
#define ORVANE_STUDIO_EVENTSVIEW_H

// A scene's events for the page's sheet, read from the description as the player's reader reads
// them: every child element of a list is an event, whatever its name; an instruction is an element
// with a Type child, its parameters every element after Type. Each parameter is its text exactly as
// written. An event of a type the studio does not know comes with its XML, to be shown as read.

#include <nlohmann/json.hpp>

class TiXmlElement;

// The events of the list element (an Events element); an empty list without one.
nlohmann::json EventListView(const TiXmlElement* list);

// The event types the sheet knows, as the description writes them.
bool IsKnownEventType(const std::string& type);

// The type of the event element: its Type's value, "AND" without one (as the reader reads it).
std::string EventType(const TiXmlElement& event);

#endif
