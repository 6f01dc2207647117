#ifndef ORVANE_PLAYER_KEPTSCENE_H
#define ORVANE_PLAYER_KEPTSCENE_H

#include "model/Layer.h"
#include "model/Variable.h"
#include "runtime/ManualTimer.h"
#include "runtime/RuntimeObject.h"

#include <memory>
#include <string>
#include <vector>

class RuntimeScene;
struct LoadedGame;

// What a running scene holds that a reload may keep, taken just before the game is read anew: its
// instances, its variables and the game's, its timers, its layers (cameras and visibility) and its
// time. Sounds and musics are not kept: a game read anew starts in silence.
class KeptScene
{
public:
    // `index` is the scene's in `game`, the game it plays.
    KeptScene(const RuntimeScene& scene, int index, const LoadedGame& game);

    // Whether the scene of that index in the game read anew is the scene kept, unchanged by the
    // edit: the same element in the description (its objects, layers, positions and events), the
    // same global objects and the same window size. Media and the other scenes may have changed.
    bool Fits(const LoadedGame& game, int index) const;

    // Gives the scene, just loaded from the game read anew, the state kept: each instance made
    // again on the scene's model of its name, so bound to the new images. Instances of a name the
    // scene has no model of are left out.
    void Restore(RuntimeScene& scene) const;

private:
    std::string footprint; // the description the scene was loaded from, as Fits compares it
    std::vector<std::shared_ptr<RuntimeObject>> instances;
    ListVariable variables;
    ListVariable gameVariables;
    std::vector<ManualTimer> timers;
    std::vector<Layer> layers;
    float timeFromStart;
    float timeScale;
};

#endif
