#ifndef ORVANE_PLAYER_LOADEDGAME_H
#define ORVANE_PLAYER_LOADEDGAME_H

#include "model/Game.h"
#include "runtime/GameMedia.h"
#include "runtime/ImageManager.h"

#include <memory>
#include <string>

// A game and what its scenes play on: its media (its resources read from the package, else from the
// working directory; its sounds and fonts), and its images. The sounds and fonts are the game's
// own: they go with it.
struct LoadedGame
{
    // See GameMedia.
    explicit LoadedGame(const std::string& packageFile, const std::string& mediaFolder = "")
        : media(packageFile, mediaFolder)
    {
    }

    GameMedia media;
    Game game;
    ImageManager images{media.loader};
    std::string source; // the package's entry src it was read from, to tell what a reload changed
};

// The game of that package (its missing entries read from the media folder, the working directory
// when empty), its images loaded, without a loading window; null when the description cannot be
// read (the player's closing message is written).
std::unique_ptr<LoadedGame> ReadGameFrom(const std::string& packageFile, const std::string& mediaFolder = "");

#endif
