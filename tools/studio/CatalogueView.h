#ifndef ORVANE_STUDIO_CATALOGUEVIEW_H
#define ORVANE_STUDIO_CATALOGUEVIEW_H

// What the page's sheet needs of the player's tables, from the checker's catalogue: every condition
// and action with its family, parameters, rule and sentence; the expression functions, for
// completion; the names of keys, mouse buttons and joystick axes.

#include <nlohmann/json.hpp>

nlohmann::json CatalogueView();

#endif
