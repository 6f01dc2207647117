/*
 * Matches each finding's line number to the part of the game that the page should show for it.
 * Places walks the written document once, in document order, and records the row of each element
 * it visits along with a JSON target. FindingsView then searches that list by line. The search
 * depends on the rows never decreasing, so each collector must record a parent before its children
 * and siblings in their order. The indexes in the targets count elements the same way as the
 * page's own views do.
 */
#include "studio/Findings.h"

#include "studio/Elements.h"

#include <tinyxml.h>

#include <algorithm>

using nlohmann::json;

namespace
{
struct Place
{
    int row;
    json target;
};

// Every element from `element` down, with the target it belongs to.
void Collect(const TiXmlElement* element, const json& target, std::vector<Place>& places)
{
    for (; element; element = element->NextSiblingElement())
    {
        places.push_back({element->Row(), target});
        Collect(element->FirstChildElement(), target, places);
    }
}

// Items of a list, each its own target: {"panel": ..., key: index} added to `base`.
void CollectList(const TiXmlElement* list, const json& base, const char* key, std::vector<Place>& places)
{
    if (!list)
        return;
    // The list's own row points at the panel as a whole, so a finding on its opening line selects
    // no single item.
    places.push_back({list->Row(), base});
    int index = 0;
    for (const TiXmlElement* item = list->FirstChildElement(); item; item = item->NextSiblingElement(), ++index)
    {
        // A fresh copy of `base` for each item; everything nested in the item shares that target.
        // The fourth child of Positions in the first scene gives {"panel": "scene", "scene": 0,
        // "instance": 3}.
        json target = base;
        target[key] = index;
        places.push_back({item->Row(), target});
        Collect(item->FirstChildElement(), target, places);
    }
}

// The instructions of a Conditions or Actions element, each its own target, and each of its
// parameters (every element after Type) a target of its own.
void CollectInstructions(const TiXmlElement* list, const json& event, const char* name, std::vector<Place>& places)
{
    if (!list)
        return;
    places.push_back({list->Row(), event});
    int index = 0;
    for (const TiXmlElement* element = list->FirstChildElement(); element; element = element->NextSiblingElement())
    {
        const TiXmlElement* type = element->FirstChildElement("Type");
        if (!type)
        {
            // An element without a Type belongs to the event and takes no index. InstructionsView
            // skips it too, so the indexes here keep matching the positions in the page's array.
            places.push_back({element->Row(), event});
            Collect(element->FirstChildElement(), event, places);
            continue;
        }
        json target = event;
        target["list"] = name;
        target["index"] = index++;
        places.push_back({element->Row(), target});
        places.push_back({type->Row(), target});
        int parameter = 0;
        for (const TiXmlElement* value = type->NextSiblingElement(); value; value = value->NextSiblingElement())
        {
            // Parameters count from 0 after Type, the order in which InstructionView lists them.
            // Elements nested in a parameter keep that parameter's target.
            json at = target;
            at["parameter"] = parameter++;
            places.push_back({value->Row(), at});
            Collect(value->FirstChildElement(), at, places);
        }
    }
}

// The events of a list, each target naming its path: {"panel": "events", "scene": 0, "event": [3, 0]}.
void CollectEvents(const TiXmlElement* list, const json& base, const json& path, std::vector<Place>& places)
{
    int index = 0;
    for (const TiXmlElement* event = list ? list->FirstChildElement() : nullptr; event;
         event = event->NextSiblingElement(), ++index)
    {
        // The path grows by one index per level: the first child event of the event at [3] gets
        // [3, 0]. Each child counts, whatever its name, as in EventListView.
        json target = base;
        target["event"] = path;
        target["event"].push_back(index);
        places.push_back({event->Row(), target});
        for (const TiXmlElement* part = event->FirstChildElement(); part; part = part->NextSiblingElement())
        {
            const std::string name = part->ValueStr();
            if (name == "Conditions" || name == "Actions")
                CollectInstructions(part, target, name == "Conditions" ? "conditions" : "actions", places);
            else if (name == "Events")
            {
                places.push_back({part->Row(), target});
                // The event's full path is handed down as the prefix for its children, while
                // `base` stays free of any event.
                CollectEvents(part, base, target["event"], places);
            }
            else
            {
                places.push_back({part->Row(), target});
                Collect(part->FirstChildElement(), target, places);
            }
        }
    }
}

void CollectScene(const TiXmlElement* scene, int index, std::vector<Place>& places)
{
    const json base = {{"panel", "scene"}, {"scene", index}};
    places.push_back({scene->Row(), base});
    for (const TiXmlElement* part = scene->FirstChildElement(); part; part = part->NextSiblingElement())
    {
        const std::string name = part->ValueStr();
        // A scene's objects open the objects panel with scope "scene", and its events open the
        // events panel. Positions and everything else stay on the scene panel.
        if (name == "Objets")
            CollectList(part, {{"panel", "objects"}, {"scope", "scene"}, {"scene", index}}, "object", places);
        else if (name == "Positions")
            CollectList(part, base, "instance", places);
        else if (name == "Events")
        {
            const json events = {{"panel", "events"}, {"scene", index}};
            places.push_back({part->Row(), events});
            CollectEvents(part, events, json::array(), places);
        }
        else
        {
            places.push_back({part->Row(), base});
            Collect(part->FirstChildElement(), base, places);
        }
    }
}

std::vector<Place> Places(const TiXmlDocument& document)
{
    std::vector<Place> places;
    const TiXmlElement* root = document.RootElement();
    const json game = {{"panel", "game"}};
    // A document without a root gives an empty list, and each finding then falls back to the game
    // panel.
    for (const TiXmlElement* part = root ? root->FirstChildElement() : nullptr; part; part = part->NextSiblingElement())
    {
        const std::string name = part->ValueStr();
        if (name == "Images")
            CollectList(part, {{"panel", "media"}}, "image", places);
        else if (name == "Objects")
            CollectList(part, {{"panel", "objects"}, {"scope", "global"}}, "object", places);
        else if (name == "Scenes")
        {
            int index = 0;
            for (const TiXmlElement* scene = part->FirstChildElement(); scene;
                 scene = scene->NextSiblingElement(), ++index)
                CollectScene(scene, index, places);
        }
        else
        {
            places.push_back({part->Row(), game});
            Collect(part->FirstChildElement(), game, places);
        }
    }
    return places;
}
} // namespace

json FindingsView(const std::vector<Finding>& findings, const TiXmlDocument& written)
{
    const std::vector<Place> places = Places(written);
    json view = json::array();
    for (const Finding& finding : findings)
    {
        // The innermost element that starts at or before the line.
        const auto after = std::upper_bound(places.begin(), places.end(), finding.line,
                                            [](int line, const Place& place) { return line < place.row; });
        // A line before the first recorded element has no place to step back to and goes to the
        // game panel.
        const json target = after == places.begin() ? json{{"panel", "game"}} : std::prev(after)->target;
        view.push_back({{"severity", finding.severity == Finding::Severity::Error ? "error" : "warning"},
                        {"line", finding.line},
                        {"message", ToPage(finding.message)},
                        {"position", finding.position ? json(*finding.position) : json(nullptr)},
                        {"target", target}});
    }
    return view;
}
