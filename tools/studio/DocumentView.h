#ifndef ORVANE_STUDIO_DOCUMENTVIEW_H
#define ORVANE_STUDIO_DOCUMENTVIEW_H

// What the page shows of a game, as the player reads it: the description as the player's own
// reader opened it, and each initial instance comes with what the player draws of it in the
// first frame (its sprite, origin and centre, the animation and direction it really takes).

#include <nlohmann/json.hpp>

#include <string>

class Game;
class TiXmlDocument;
class GameFolder;

// The game as the player's reader opened it from the document, which gives the events as written.
nlohmann::json DocumentView(const Game& game, const TiXmlDocument& document, const GameFolder& folder);

#endif
