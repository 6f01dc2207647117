/*
 * Walks the event tree of a parsed game description, collects the elements whose "value" names
 * something of one kind, and can rewrite those names in place. ParametersOfKind picks the scenes
 * and hands each one's events to FromEvents, which recurses into sub-events and passes condition
 * and action lists to FromInstructions. All of them append to one vector. Its pointers lead into
 * the caller's document, so they hold only until that document is parsed anew or the elements are
 * removed.
 */
#include "studio/References.h"

#include "check/Catalogue.h"
#include "studio/Elements.h"
#include "studio/EventsView.h"

#include <tinyxml.h>

namespace
{
void FromInstructions(TiXmlElement* list, bool condition, ParameterKind kind, int scene,
                      std::vector<NamedParameter>& found)
{
    for (TiXmlElement* instruction : ChildElements(list))
    {
        TiXmlElement* type = instruction->FirstChildElement("Type");
        if (!type)
            continue;
        const std::string name = AttributeText(*type, "value");
        const auto parameters = InstructionParameters(name, condition);
        if (!parameters)
            continue;
        // Position alone ties an element to its table entry: for Type, A, B the element B is
        // checked against entry 1. Elements past the end of the table are skipped.
        std::size_t index = 0;
        for (TiXmlElement* parameter = type->NextSiblingElement(); parameter;
             parameter = parameter->NextSiblingElement(), ++index)
            if (index < parameters->size() && (*parameters)[index].kind == kind)
                found.push_back({parameter, scene, (condition ? "condition " : "action ") + name});
    }
}

void FromEvents(TiXmlElement* events, ParameterKind kind, int scene, std::vector<NamedParameter>& found)
{
    for (TiXmlElement* event : ChildElements(events))
    {
        const std::string type = EventType(*event);
        if (type == "Link")
        {
            if (TiXmlElement* linked = event->FirstChildElement("Scene"); linked && kind == ParameterKind::Scene)
                found.push_back({linked, scene, "link"});
            continue;
        }
        if (type == "Commentaire" || type == "DossierFin")
            continue;
        // A "Dossier" contributes only what its sub-events hold; its own instruction lists are not
        // searched.
        if (type != "Dossier")
        {
            FromInstructions(event->FirstChildElement("Conditions"), true, kind, scene, found);
            FromInstructions(event->FirstChildElement("Actions"), false, kind, scene, found);
        }
        FromEvents(event->FirstChildElement("Events"), kind, scene, found);
    }
}
} // namespace

std::vector<TiXmlElement*> SceneElements(TiXmlDocument& document)
{
    return ChildElements(RootOf(document).FirstChildElement("Scenes"));
}

std::vector<NamedParameter> ParametersOfKind(TiXmlDocument& document, ParameterKind kind, int scene)
{
    std::vector<NamedParameter> found;
    const std::vector<TiXmlElement*> scenes = SceneElements(document);
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scene < 0 || static_cast<std::size_t>(scene) == i)
            FromEvents(scenes[i]->FirstChildElement("Events"), kind, static_cast<int>(i), found);
    return found;
}

nlohmann::json RenameInParameters(TiXmlDocument& document, ParameterKind kind, int scene, const std::string& from,
                                  const std::string& to)
{
    nlohmann::json unchanged = nlohmann::json::array();
    for (const NamedParameter& parameter : ParametersOfKind(document, kind, scene))
    {
        const std::string text = AttributeText(*parameter.element, "value");
        // Renaming Door changes the value Door and reports Door2. An empty `from` is found in
        // every text, so without its test each non-empty value would be listed.
        if (text == from)
            parameter.element->SetAttribute("value", to);
        else if (!from.empty() && text.find(from) != std::string::npos)
            unchanged.push_back({{"scene", parameter.scene},
                                 {"instruction", ToPage(parameter.instruction)},
                                 {"value", ToPage(text)},
                                 {"line", parameter.element->Row()}});
    }
    return unchanged;
}
