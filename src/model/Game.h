#ifndef ORVANE_MODEL_GAME_H
#define ORVANE_MODEL_GAME_H

#include "model/Image.h"
#include "model/LoadingScreen.h"
#include "model/Object.h"
#include "model/Scene.h"

#include <memory>
#include <string>
#include <vector>

// A whole game as its description gives it; one per run, only read once read. The game's
// variables and the window's state belong to whoever plays it.
class Game
{
public:
    virtual ~Game() = default;

    std::string name;
    std::string author;
    int windowWidth = 800;
    int windowHeight = 600;
    int maxFPS = 60;
    int minFPS = 10; // a frame counts at most 1/minFPS seconds; 0 removes the cap
    bool verticalSync = false;
    bool portable = false; // kept, not used
    // Extensions the game names. The player keeps only the names: actions of extensions do
    // nothing and are reported as unknown when executed.
    std::vector<std::string> extensionsUsed;
    LoadingScreen loadingScreen;
    std::vector<Image> images;
    std::vector<Dossier> imagesFolders;
    std::vector<Scene> scenes; // scene 0 is played first
    std::vector<std::shared_ptr<Object>> globalObjects;
};

#endif
