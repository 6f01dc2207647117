#ifndef ORVANE_STUDIO_DOCUMENTVIEW_H
#define ORVANE_STUDIO_DOCUMENTVIEW_H

// What the page shows of a game, as the player reads it: the description goes through the
// player's own reader, and each initial instance comes with what the player draws of it in the
// first frame (its sprite, origin and centre, the animation and direction it really takes).

#include <nlohmann/json.hpp>

#include <string>

class TiXmlDocument;
class GameFolder;

nlohmann::json DocumentView(const TiXmlDocument& document, const GameFolder& folder);

#endif
