#ifndef ORVANE_PLAYER_LOADEDGAME_H
#define ORVANE_PLAYER_LOADEDGAME_H

#include "model/Game.h"
#include "runtime/ImageManager.h"

#include <memory>
#include <string>

// A game read, with its images: what the scenes of a run play on.
struct LoadedGame
{
    Game game;
    ImageManager images;
    std::string source; // the package's entry src it was read from, to tell what a reload changed
};

// The game of that package (its missing entries read from the working directory), its images
// loaded, without a loading window; null when the description cannot be read (the player's
// closing message is written).
std::unique_ptr<LoadedGame> ReadGameFrom(const std::string& packageFile);

// Lets go of the sounds and fonts the game loaded, so that the next game read loads its own.
void ReleaseGameMedia();

#endif
