/*
 * Turns clipboard text into copies of event, condition or action elements, and such elements back
 * into text. ReadPasted converts and parses the text, sorts each top-level element by kind, and
 * gathers the items themselves, whether they came bare or inside a list. Any refusal is thrown
 * before anything is returned, so a caller gets the whole paste or none of it. CopiedText writes
 * the list form, which ReadPasted takes back.
 */
#include "studio/EventsClipboard.h"

#include "check/QuietOutput.h"
#include "model/XmlReading.h"
#include "studio/Elements.h"
#include "studio/XmlWriting.h"

namespace
{
const char* ListName(PastedKind kind)
{
    return kind == PastedKind::Events ? "Events" : kind == PastedKind::Conditions ? "Conditions" : "Actions";
}

// What a top-level element of the text is: a list of one kind, or one item of that kind.
bool KindOf(const std::string& name, PastedKind& kind, bool& list)
{
    // For "Events" the item name "Event" differs, so `list` becomes true; for "Event" it becomes
    // false. Both outputs stay untouched when the name is unknown.
    const std::pair<const char*, PastedKind> items[] = {
        {"Event", PastedKind::Events}, {"Condition", PastedKind::Conditions}, {"Action", PastedKind::Actions}};
    for (const auto& [item, itemKind] : items)
        if (name == item || name == ListName(itemKind))
        {
            kind = itemKind;
            list = name != item;
            return true;
        }
    return false;
}
} // namespace

Pasted ReadPasted(const std::string& text)
{
    const std::string latin1 = FromPage(text, "paste");
    TiXmlDocument document;
    bool whole = false;
    {
        QuietStandardOutput quiet;
        whole = ParseXmlDocument(document, latin1);
    }
    // An empty document is let through here, so that the check on `first` below can answer it with
    // a clearer message.
    if (!whole && document.Error() && document.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY)
        throw EditError(std::string("the pasted text is not XML the studio can read: ") + document.ErrorDesc() +
                            " (line " + std::to_string(document.ErrorRow()) + ", column " +
                            std::to_string(document.ErrorCol()) + "); nothing was pasted",
                        "paste");
    Pasted pasted{PastedKind::Events, {}};
    bool first = true;
    for (const TiXmlElement* element = document.FirstChildElement(); element; element = element->NextSiblingElement())
    {
        PastedKind kind = PastedKind::Events;
        bool list = false;
        // The first element sets the kind and later ones must match it: <Event/> followed by
        // <Events> is accepted, while <Event/> followed by <Action/> is refused at the second.
        if (!KindOf(element->ValueStr(), kind, list) || (!first && kind != pasted.kind))
            throw EditError("the pasted XML holds <" + ToPage(element->ValueStr()) +
                                ">: the studio pastes events (<Event>, <Events>), conditions (<Condition>, "
                                "<Conditions>) or actions (<Action>, <Actions>), one kind at a time; nothing was "
                                "pasted",
                            "paste");
        pasted.kind = kind;
        first = false;
        // Elements are copied with their children, because `document` and its nodes are gone once
        // this function returns.
        if (!list)
            pasted.elements.push_back(*element);
        else
            for (const TiXmlElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement())
                pasted.elements.push_back(*item);
    }
    if (first)
        throw EditError("the pasted text holds no XML element: the studio pastes events, conditions or actions "
                        "written as the game description writes them; nothing was pasted",
                        "paste");
    // Reached by text such as <Events/>, which has a valid element but no item in it.
    if (pasted.elements.empty())
        throw EditError("the pasted list is empty; nothing was pasted", "paste");
    return pasted;
}

std::string CopiedText(PastedKind kind, const std::vector<const TiXmlElement*>& elements)
{
    TiXmlDocument document;
    TiXmlElement list(ListName(kind));
    // InsertEndChild stores a clone, so the caller's elements stay where they are. The pointers
    // must not be null.
    for (const TiXmlElement* element : elements)
        list.InsertEndChild(*element);
    document.InsertEndChild(list);
    return ToPage(WriteXml(document));
}
