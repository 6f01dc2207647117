#ifndef ORVANE_RUNTIME_GAMEMEDIA_H
#define ORVANE_RUNTIME_GAMEMEDIA_H

#include "package/RessourcesLoader.h"
#include "runtime/FontManager.h"
#include "runtime/SoundManager.h"

#include <string>

// What a game's scenes read their resources through and play their sounds and fonts with: the
// resource loader (the game's package, else the working directory), the sound manager and the font
// manager. Whoever plays the game keeps one for the whole game and gives it to each scene, as it
// gives the window and the events engine.
class GameMedia
{
public:
    // Resources from that package, else from the media folder (the working directory when empty);
    // without a package file, from that folder only.
    explicit GameMedia(const std::string& packageFile = "", const std::string& mediaFolder = "");
    GameMedia(const GameMedia&) = delete;
    GameMedia& operator=(const GameMedia&) = delete;

    RessourcesLoader loader;
    SoundManager sounds{loader};
    FontManager fonts{loader};
};

#endif
