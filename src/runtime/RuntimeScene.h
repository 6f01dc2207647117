#ifndef ORVANE_RUNTIME_RUNTIMESCENE_H
#define ORVANE_RUNTIME_RUNTIMESCENE_H

#include "diagnostics/ErrorReport.h"
#include "diagnostics/EventsProfile.h"
#include "model/Scene.h"
#include "model/Variable.h"
#include "runtime/FrameClock.h"
#include "runtime/FrameResult.h"
#include "runtime/InputState.h"
#include "runtime/ManualTimer.h"
#include "runtime/SceneObjects.h"
#include "runtime/SpriteBatch.h"
#include "runtime/Text.h"
#include "runtime/ViewMapping.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class EventsRunner;
class GameMedia;
class PreparedEvents;
class Game;
class ImageManager;
class SceneDialogs;
class SceneWindow;

// One entry of the drawing order: an index into the scene's objects and that object's plan.
struct PlanObjet
{
    unsigned index;
    int plan;
};

// Everything of a running scene that a copy of the scene copies as it is: what it plays on, its
// variables, timers, texts, time base and error report. (Its instances are copied into new
// objects, and what it keeps to draw faster is not copied: see RuntimeScene.)
struct RuntimeSceneState
{
    // The most instances a scene holds at once, placed and created: far beyond any game, it keeps
    // actions that create objects in a loop from exhausting the memory.
    static constexpr std::size_t defaultMaxInstances = 500000;

    SceneWindow* renderWindow = nullptr; // not owned
    const Game* game = nullptr;          // not owned
    GameMedia* media = nullptr;          // not owned; see RuntimeScene::Media
    std::shared_ptr<GameMedia> ownMedia; // made by the scene when it was given none
    std::shared_ptr<InputState> input;
    std::shared_ptr<ListVariable> gameVariables;
    EventsRunner* eventsRunner = nullptr;                 // not owned
    std::shared_ptr<const PreparedEvents> preparedEvents; // what eventsRunner made of the events
    SceneDialogs* dialogs = nullptr;                      // not owned; the dialog windows when null
    // The game's global object models, bound to their images for this scene.
    std::vector<std::shared_ptr<Object>> globalObjects;
    bool running = true;
    ListVariable variables;
    std::vector<Text> texts; // drawn during the current frame only
    std::vector<ManualTimer> timers;
    float pauseTime = 0; // seconds spent in blocking actions, removed from the next frame
    ErrorReport errors;
    bool firstLoop = true;
    float realElapsedTime = 0; // measured duration of the frame, after capping
    float elapsedTime = 0;     // realElapsedTime x timeScale: game time of the frame
    float timeScale = 1;
    float timeFromStart = 0; // game time since the scene started
    float mouseX = 0;        // window pixels, read at the start of the frame
    float mouseY = 0;
    FrameClock frameClock; // what UpdateTime reads; tests fix the frame duration through it
    std::size_t maxInstances = defaultMaxInstances;
};

// Object models by name.
using ModelsByName = std::unordered_map<std::string, std::shared_ptr<const Object>>;

// A scene being played: the live instances, scene variables, timers, queued texts, time base and
// error report, on top of the scene description it was loaded from.
//
// The window may be null (tests of instructions and events need none): the frame then reads no
// window events and draws nothing.
//
// The game description is only read. What outlives the scene is kept by whoever plays the game
// and given to each scene: the window (with its full-screen state) and its input state, the game's
// media and variables, the events engine and what answers dialogs. A scene given none has an input
// state, media (from the working directory, made when first needed) and game variables of its own,
// runs no events and shows the dialog windows.
class RuntimeScene : public Scene, public RuntimeSceneState
{
public:
    // `input` is the window's input state, shared by the scenes played one after the other in that
    // window; without one the scene has an input state of its own.
    RuntimeScene(SceneWindow* renderWindow, const Game* game, std::shared_ptr<InputState> input = nullptr);
    RuntimeScene(const RuntimeScene& other);
    RuntimeScene& operator=(const RuntimeScene& other); // instances are copied into new objects
    virtual ~RuntimeScene() = default;

    // The media given to the scene, or its own.
    GameMedia& Media();

    bool LoadFromScene(const Scene& scene, const Game& game, const ImageManager& imageManager);
    // The first model of each name, the scene's before the game's global ones: the one an
    // instance of that name is placed from.
    ModelsByName IndexModels() const;

    // Runs up to `steps` frames, stopping at the first that does not ask to go on.
    FrameResult RenderAndStep(unsigned steps);

    // Starts the input state's frame and drains the window's events into it; a closed window ends
    // the game.
    void ManageRenderTargetEvents();
    void UpdateMousePos();
    void UpdateTime();
    void GestionMusique();
    void GestionObjets();
    void Render();
    // Stops every sound and music, before a scene change.
    bool StopMusic();

    bool OrdreAffichageObjets(std::vector<PlanObjet>& order) const;
    bool AfficheTexte(const std::string& layerName);
    // The draw calls that drew the objects of the last frame: one per run of objects sharing a
    // texture and a camera, with no text between them.
    std::size_t ObjectDrawCalls() const { return batch.DrawCalls(); }

    // The first layer of that name. When there is none, after a message: GetLayer gives the
    // fallback layer, ModLayer nothing to change.
    const Layer& GetLayer(const std::string& name) const;
    Layer* ModLayer(const std::string& name);

    // Whether the scene may hold one more instance; when not, the error report says that the
    // object of that name could not be made.
    bool RoomForInstance(const std::string& name);

    // The size of the window in game pixels; the game's window size when the scene has no window.
    sf::Vector2u WindowSize() const;
    // The stored mouse position, truncated to whole window pixels, seen through a camera: the
    // world point drawn under the cursor.
    WorldPoint MouseInWorld(const sf::View& camera) const;

    static const Layer badLayer;

    SceneObjects objects; // live instances, in creation order
    // Where its events spent the frames while the profiler sampled; not copied with the scene.
    EventsProfile eventsProfile;

private:
    // The other scene's instances, copied into new objects that report to this scene.
    void CopyInstances(const RuntimeScene& other);
    // The drawing order of the last frame, kept while the instances and their plans stay the same:
    // sorting the same plans again gives the same order.
    const std::vector<PlanObjet>& DrawingOrder();

    std::vector<PlanObjet> drawingOrder;
    std::uint64_t drawingOrderVersion = 0;
    SpriteBatch batch; // not copied: a copy of the scene starts with an empty one
};

#endif
