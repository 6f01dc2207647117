#ifndef ORVANE_STUDIO_FINDINGS_H
#define ORVANE_STUDIO_FINDINGS_H

#include "check/Finding.h"

#include <nlohmann/json.hpp>

#include <vector>

class TiXmlDocument;

// The checker's findings for the page, each with the part of the game it names, found from its
// line in the document as written: {"panel": "scene", "scene": 0, "instance": 3}...
nlohmann::json FindingsView(const std::vector<Finding>& findings, const TiXmlDocument& written);

#endif
