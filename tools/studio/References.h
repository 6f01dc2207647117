#ifndef ORVANE_STUDIO_REFERENCES_H
#define ORVANE_STUDIO_REFERENCES_H

// The places where a game names its scenes, objects, layers and images, so that a rename follows
// everywhere or is listed. Which instruction parameters name what comes from the player's
// instruction table, through the checker's catalogue.

#include "events/InstructionTable.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

// A parameter that names something of `kind`: its element (attribute "value") and where it is.
struct NamedParameter
{
    TiXmlElement* element;
    int scene;               // index of the scene whose events hold it
    std::string instruction; // "condition PosX", "action Scene", "link"
};

// Every parameter of the scene's events (all scenes for -1) naming a `kind`, links' scenes included
// for ParameterKind::Scene.
std::vector<NamedParameter> ParametersOfKind(TiXmlDocument& document, ParameterKind kind, int scene = -1);

// Renames `from` to `to` in those parameters: the ones that are exactly `from` change; the ones
// that only contain it (computed names) are returned for the page to list.
nlohmann::json RenameInParameters(TiXmlDocument& document, ParameterKind kind, int scene, const std::string& from,
                                  const std::string& to);

// The scenes' elements; their events; their own object list.
std::vector<TiXmlElement*> SceneElements(TiXmlDocument& document);

#endif
