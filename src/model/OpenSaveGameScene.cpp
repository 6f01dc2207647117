/*
 * Reads three lists of a scene: object groups, initial object positions and layers. Groups and
 * positions are appended to the vector passed in and are charged against limits first, while
 * layers replace what the vector held. A missing attribute is generally logged and the entry is
 * still added with a fallback value, so one incomplete element does not lose the rest of the list.
 */
#include "model/OpenSaveGame.h"

#include "model/XmlReading.h"

#include <tinyxml.h>

#include <set>

using namespace xmlread;

void OpenSaveGame::OpenGroupesObjets(std::vector<ObjectGroup>& groups, const TiXmlElement* element)
{
    ForEachFrom(element, "Groupe",
                [this, &groups](const TiXmlElement* groupElement)
                {
                    if (!Take(counts.groups, limits.groups, {"groupes d'objets", "object groups"}))
                        return;
                    ObjectGroup group;
                    ReadText(groupElement, "nom", group.name,
                             "Les informations concernant le nom d'un groupe d'objet manquent.");
                    // Duplicates are dropped, as AddObject does, without searching the group for each.
                    std::set<std::string> members;
                    // The set only answers whether a name was seen; the vector keeps the order of
                    // first appearance, so a, b, a gives a, b. Members without a name read as an
                    // empty name and count as duplicates of one another.
                    ForEachFrom(groupElement, "Objet",
                                [&group, &members](const TiXmlElement* member)
                                {
                                    std::string objectName;
                                    ReadText(
                                        member, "nom", objectName,
                                        "Les informations concernant le nom d'un objet d'un groupe d'objet manquent.");
                                    if (members.insert(objectName).second)
                                        group.objects.push_back(objectName);
                                });
                    groups.push_back(group);
                });
}

void OpenSaveGame::OpenPositions(std::vector<Position>& positions, const TiXmlElement* element)
{
    ForEachChild(element,
                 [this, &positions](const TiXmlElement* positionElement)
                 {
                     if (!Take(counts.positions, limits.positions, {"positions d'objets", "object positions"}))
                         return;
                     Position position;
                     // Position starts out as "noname"; clearing it makes a missing nom give an
                     // empty name instead.
                     position.objectName.clear();
                     ReadFloat(positionElement, "x", position.x,
                               "Les informations concernant la position X d'un objet manquent.");
                     ReadFloat(positionElement, "y", position.y,
                               "Les informations concernant la position Y d'un objet manquent.");
                     ReadInt(positionElement, "direction", position.direction,
                             "Les informations concernant la direction d'un objet manquent.");
                     ReadInt(positionElement, "animation", position.animation,
                             "Les informations concernant l'animation initiale d'un objet manquent.");
                     ReadInt(positionElement, "plan", position.plan,
                             "Les informations concernant le plan d'un objet manquent.");
                     // No message is passed here because an empty layer name is meaningful: it
                     // designates the layer with the empty name.
                     ReadText(positionElement, "layer", position.layer);
                     ReadText(positionElement, "nom", position.objectName,
                              "Les informations concernant le nom d'un objet manquent.");
                     positions.push_back(position);
                 });
}

// The list is replaced: a scene with an empty Layers element has no layer at all.
void OpenSaveGame::OpenLayers(std::vector<Layer>& layers, const TiXmlElement* element)
{
    layers.clear();
    ForEachChild(
        element,
        [&layers](const TiXmlElement* layerElement)
        {
            Layer layer;
            // ReadText fails only when the attribute is absent. Name="" succeeds and keeps the
            // empty name, which positions with an empty layer refer to, so testing for an empty
            // string instead would detach them from their layer.
            if (!ReadText(layerElement, "Name", layer.name, "Les informations concernant le nom d'un calque manquent."))
                layer.name = "unnamed";
            // Visible unless the text is exactly "false", and also when the attribute is absent.
            ReadFlag(layerElement, "Visibility", true, layer.visibility,
                     "Les informations concernant la visibilité manquent.");
            layers.push_back(layer);
        });
}
