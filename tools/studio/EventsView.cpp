/*
 * Turns the event elements of a description into JSON for the page. EventListView and EventView
 * call each other, so nested events come out as nested arrays. EventView picks the shape from the
 * event's type and hands conditions and actions to InstructionsView. Missing elements and
 * attributes get defaults instead of failing, and text from the description goes through ToPage
 * before it enters the JSON.
 */
#include "studio/EventsView.h"

#include "studio/Elements.h"
#include "studio/XmlWriting.h"

#include <tinyxml.h>

using nlohmann::json;

namespace
{
// Gives "" and not null for a missing element or attribute, since callers build std::string from
// the result.
const char* ValueOf(const TiXmlElement* element, const char* attribute = "value")
{
    const char* value = element ? element->Attribute(attribute) : nullptr;
    return value ? value : "";
}

int IntOf(const TiXmlElement* element, const char* attribute, int fallback)
{
    // QueryIntAttribute leaves `value` alone when the attribute is missing or not a number, so the
    // fallback survives both cases.
    int value = fallback;
    if (element)
        element->QueryIntAttribute(attribute, &value);
    return value;
}

// The element must have a Type child, which is used here without a check; InstructionsView filters
// out those without one.
json InstructionView(const TiXmlElement& element, bool condition)
{
    const TiXmlElement* type = element.FirstChildElement("Type");
    json parameters = json::array();
    for (const TiXmlElement* parameter = type->NextSiblingElement(); parameter;
         parameter = parameter->NextSiblingElement())
        parameters.push_back(ToPage(ValueOf(parameter)));
    // "local" is true unless `loc` is exactly "false", so a missing attribute counts as local.
    // "inverted" needs exactly "true" and stays false for actions.
    return {{"type", ToPage(ValueOf(type))},
            {"local", std::string(ValueOf(type, "loc")) != "false"},
            {"inverted", condition && std::string(ValueOf(type, "Contraire")) == "true"},
            {"parameters", parameters}};
}

// The instructions of a Conditions or Actions element; the reader skips elements without a Type.
json InstructionsView(const TiXmlElement* list, bool condition)
{
    json instructions = json::array();
    for (const TiXmlElement* element = list ? list->FirstChildElement() : nullptr; element;
         element = element->NextSiblingElement())
        if (element->FirstChildElement("Type"))
            instructions.push_back(InstructionView(*element, condition));
    return instructions;
}

json Colour(const TiXmlElement& event)
{
    const TiXmlElement* colour = event.FirstChildElement("Couleur");
    // Each channel falls back by itself: an event with only r="10" gives 10, 230, 109.
    return {{"r", IntOf(colour, "r", 255)}, {"v", IntOf(colour, "v", 230)}, {"b", IntOf(colour, "b", 109)}};
}

json NoteView(const TiXmlElement& event, const char* kind)
{
    return {{"kind", kind},
            {"colour", Colour(event)},
            {"com1", ToPage(ValueOf(event.FirstChildElement("Com1")))},
            {"com2", ToPage(ValueOf(event.FirstChildElement("Com2")))}};
}

json EventView(const TiXmlElement& event)
{
    const std::string type = EventType(event);
    json view;
    if (type == "Commentaire")
        view = NoteView(event, "comment");
    else if (type == "DossierFin")
        view = NoteView(event, "folderEnd");
    else if (type == "Dossier")
    {
        view = NoteView(event, "folder");
        view["events"] = EventListView(event.FirstChildElement("Events"));
    }
    else if (type == "Link")
    {
        const TiXmlElement* limits = event.FirstChildElement("Limites");
        view = {{"kind", "link"},
                {"scene", ToPage(ValueOf(event.FirstChildElement("Scene")))},
                {"start", IntOf(limits, "start", 0)},
                {"end", IntOf(limits, "end", 0)}};
    }
    else if (IsKnownEventType(type))
        view = {{"kind", "standard"},
                {"conditions", InstructionsView(event.FirstChildElement("Conditions"), true)},
                {"actions", InstructionsView(event.FirstChildElement("Actions"), false)},
                {"events", EventListView(event.FirstChildElement("Events"))}};
    else
    {
        // The event is cloned into a document of its own because WriteXml takes a document.
        TiXmlDocument alone;
        alone.InsertEndChild(event);
        view = {{"kind", "unknown"}, {"xml", ToPage(WriteXml(alone))}};
    }
    view["type"] = ToPage(type);
    return view;
}
} // namespace

bool IsKnownEventType(const std::string& type)
{
    for (const char* known : {"AND", "OR", "Commentaire", "Dossier", "DossierFin", "Link"})
        if (type == known)
            return true;
    return false;
}

std::string EventType(const TiXmlElement& event)
{
    const TiXmlElement* type = event.FirstChildElement("Type");
    // A Type without a value attribute also counts as "AND", but value="" gives an empty type,
    // which EventView shows as unknown.
    return type && type->Attribute("value") ? type->Attribute("value") : "AND";
}

json EventListView(const TiXmlElement* list)
{
    // A null list gives an empty array, not a JSON null, so the page can loop over it in either
    // case.
    json events = json::array();
    for (const TiXmlElement* event = list ? list->FirstChildElement() : nullptr; event;
         event = event->NextSiblingElement())
        events.push_back(EventView(*event));
    return events;
}
