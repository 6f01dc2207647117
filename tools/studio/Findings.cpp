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
    places.push_back({list->Row(), base});
    int index = 0;
    for (const TiXmlElement* item = list->FirstChildElement(); item; item = item->NextSiblingElement(), ++index)
    {
        json target = base;
        target[key] = index;
        places.push_back({item->Row(), target});
        Collect(item->FirstChildElement(), target, places);
    }
}

void CollectScene(const TiXmlElement* scene, int index, std::vector<Place>& places)
{
    const json base = {{"panel", "scene"}, {"scene", index}};
    places.push_back({scene->Row(), base});
    for (const TiXmlElement* part = scene->FirstChildElement(); part; part = part->NextSiblingElement())
    {
        const std::string name = part->ValueStr();
        if (name == "Objets")
            CollectList(part, {{"panel", "objects"}, {"scope", "scene"}, {"scene", index}}, "object", places);
        else if (name == "Positions")
            CollectList(part, base, "instance", places);
        else if (name == "Events")
        {
            const json events = {{"panel", "events"}, {"scene", index}};
            places.push_back({part->Row(), events});
            Collect(part->FirstChildElement(), events, places);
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
        const json target = after == places.begin() ? json{{"panel", "game"}} : std::prev(after)->target;
        view.push_back({{"severity", finding.severity == Finding::Severity::Error ? "error" : "warning"},
                        {"line", finding.line},
                        {"message", ToPage(finding.message)},
                        {"target", target}});
    }
    return view;
}
