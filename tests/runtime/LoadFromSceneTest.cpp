/*
 * Checks what a runtime scene holds once it has loaded the description of a scene: models bound to
 * their images, instances created from positions, layers, cleared state, reported errors and
 * logged steps. The fixture loads the images of a small game first, because loading a scene binds
 * sprites to textures the image manager already holds. Tests then fill in the scene or the game,
 * load, and look at the runtime scene. Several also check that the description is left as it was,
 * since a later load starts from it again.
 */
#include "runtime/RuntimeScene.h"

#include "RuntimeFixtures.h"
#include "diagnostics/Latin1.h"
#include "e2e/Process.h"
#include "instructions/PlayerEvents.h"
#include "model/DescriptionText.h"
#include "model/Game.h"
#include "runtime/ImageManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// The other fields keep their defaults; a test that needs a plan, a layer or an animation sets it
// afterwards.
Position At(const std::string& objectName, float x, float y)
{
    Position position;
    position.objectName = objectName;
    position.x = x;
    position.y = y;
    return position;
}

// A game of 64 x 48 pixels with the images "Red" (10 x 6) and "Blue" (4 x 4), and a scene to
// load into a runtime scene without a window.
class LoadFromScene : public testing::Test
{
protected:
    LoadFromScene()
    {
        game.windowWidth = 64;
        game.windowHeight = 48;
        game.images.push_back({"red.png", "Red", true});
        game.images.push_back({"blue.png", "Blue", true});
        // Captured and thrown away, so that the messages about images stay out of the test output.
        CaptureStdout();
        images.LoadImagesFromFile(game);
        GetCapturedStdout();
    }

    // Loads the scene; returns what was written.
    std::string Load()
    {
        CaptureStdout();
        EXPECT_TRUE(runtime.LoadFromScene(scene, game, images));
        return GetCapturedStdout();
    }

    // Reaches the sprite through the accessors that allow changes. The object needs at least one
    // animation, with a direction that has a sprite.
    static Sprite& FirstSprite(Object& object)
    {
        return *object.GetAnimationToModify(0)->GetDirectionToModify(0)->ModSprite(0);
    }

    Game game;
    // Any file but "red.png" gives the blue square, and that includes the fallback "vide.png". The
    // tests therefore tell images apart by the address of their texture, not by their colour.
    ImageManager images{[](const std::string& file)
                        { return file == "red.png" ? Filled(10, 6, sf::Color::Red) : Filled(4, 4, sf::Color::Blue); }};
    Scene scene;
    // Declared last, so destroyed first: it points to the game, and its sprites point to textures
    // owned by the image manager.
    RuntimeScene runtime{nullptr, &game};
};
} // namespace

TEST_F(LoadFromScene, SpritesShowTheirImageAndKeepItsPixels)
{
    // The model is made with a sprite of 1 x 1, so the 10 x 6 found below can only come from the
    // image bound by the load.
    scene.initialObjects.push_back(SizedModel("Hero", 1, 1, false, "Red"));
    Load();

    Sprite& sprite = FirstSprite(*runtime.initialObjects[0]);
    // The same address: the sprite uses the manager's own texture, not a copy. The manager
    // therefore has to outlive the scene.
    EXPECT_EQ(sprite.renderSprite.getTexture(), &images.GetTexture("Red"));
    EXPECT_EQ(sprite.renderSprite.getTextureRect(), sf::IntRect(0, 0, 10, 6));
    EXPECT_EQ(sprite.imagePixels, &images.GetImage("Red"));
    // The centre follows the size of the image: half of 10 x 6 is (5, 3).
    EXPECT_EQ(sprite.centre.x, 5);
    EXPECT_EQ(sprite.centre.y, 3);
    EXPECT_TRUE(runtime.errors.errorMessages.empty());
}

TEST_F(LoadFromScene, MissingImageIsReportedAndShownAsTheFallback)
{
    scene.initialObjects.push_back(SizedModel("Hero", 1, 1, false, "Absent"));
    const std::string out = Load();

    const std::string message = "L'image \"Absent\" pour l'objet nommé \"Hero\" n'a pas pu être trouvée."_latin1;
    ASSERT_EQ(runtime.errors.errorMessages, std::vector<std::string>{message});
    // The error lists run side by side: entry 0 of each describes the same error. The event is -1
    // because the error comes from no event.
    EXPECT_EQ(runtime.errors.errorImages[0], "Absent");
    EXPECT_EQ(runtime.errors.errorObjects[0], "Hero");
    EXPECT_EQ(runtime.errors.errorEvents[0], -1);
    EXPECT_EQ(runtime.errors.errorLevels[0], 2);
    EXPECT_NE(out.find(message), std::string::npos);
    // Asking the manager for the missing name gives its fallback texture, the one the sprite must
    // show.
    EXPECT_EQ(FirstSprite(*runtime.initialObjects[0]).renderSprite.getTexture(), &images.GetTexture("Absent"));
}

TEST_F(LoadFromScene, EmptyDirectionGetsOneFallbackSprite)
{
    auto empty = std::make_shared<Object>("Empty");
    Animation animation;
    // Both directions start without a sprite, and each has to receive one.
    animation.SetDirectionsNumber(2);
    empty->AddAnimation(animation);
    scene.initialObjects.push_back(empty);
    Load();

    for (int d = 0; d < 2; ++d)
    {
        const Direction& direction = runtime.initialObjects[0]->GetAnimation(0).GetDirection(d);
        ASSERT_EQ(direction.sprites.size(), 1u);
        EXPECT_EQ(direction.sprites[0].renderSprite.getTexture(), &images.GetTexture(""));
        // The sprite is added to the runtime scene's copy of the model; the description keeps its
        // empty direction.
        EXPECT_TRUE(empty->GetAnimation(0).GetDirection(d).sprites.empty());
    }
    // Unlike a missing image, a direction without sprites is not an error.
    EXPECT_TRUE(runtime.errors.errorMessages.empty());
}

TEST_F(LoadFromScene, GlobalObjectsAreBoundToo)
{
    game.globalObjects.push_back(SizedModel("Coin", 1, 1, false, "Blue"));
    Load();
    ASSERT_EQ(runtime.globalObjects.size(), 1u);
    EXPECT_EQ(FirstSprite(*runtime.globalObjects[0]).renderSprite.getTexture(), &images.GetTexture("Blue"));
    // Binding worked on a copy: the game's own model still has no texture, so another scene can
    // start from it unchanged.
    EXPECT_EQ(FirstSprite(*game.globalObjects[0]).renderSprite.getTexture(), nullptr);
}

// A scene loaded again (restarted, or returned to) finds its description, and the game's global
// objects, as they were read: it says the same things and leaves them as they were.
TEST_F(LoadFromScene, LoadingAgainFindsTheDescriptionAsItWas)
{
    auto empty = std::make_shared<Object>("A");
    Animation animation;
    animation.SetDirectionsNumber(1);
    empty->AddAnimation(animation);
    game.scenes.resize(2);
    Scene& level = game.scenes[0];
    level.name = "Level";
    level.initialObjects = {empty, SizedModel("Hero", 1, 1, false, "Absent")};
    level.initialObjectsPositions = {At("A", 1, 2), At("Hero", 3, 4), At("Coin", 5, 6)};
    Event link;
    link.type = "Link";
    link.sceneLinked = "Other";
    link.startEvent = link.endEvent = -1;
    level.events = {link};
    game.scenes[1].name = "Other";
    Event comment;
    comment.type = "Commentaire";
    game.scenes[1].events = {comment, Event()};
    game.scenes[1].events[1].actions = {Instruction("Scene", {OVExpression("Level")}, true)};
    // The second global object is a copy of the empty one, so global models need fallback sprites
    // too, and the game must not keep them.
    game.globalObjects = {SizedModel("Coin", 1, 1, false, "Blue"), std::make_shared<Object>(*empty)};
    // The description is turned into text before any load. Comparing the text at the end detects a
    // change in whatever part of the game it covers.
    const std::string description = DescriptionText(game);

    const auto loadAnew = [this](int index)
    {
        // A new runtime scene for each load: a difference between two loads can then come only
        // from what they share, the game and its images.
        RuntimeScene fresh(nullptr, &game);
        fresh.eventsRunner = &PlayerEvents();
        CaptureStdout();
        fresh.LoadFromScene(game.scenes[index], game, images);
        const std::string said = GetCapturedStdout();
        // Three positions give three objects, Coin coming from the global models. The second scene
        // places nothing.
        EXPECT_EQ(fresh.objects.size(), index == 0 ? 3u : 0u);
        // The second scene describes two events, one of them a comment, yet one is left after
        // loading. Such changes must stay in the runtime scene's own list.
        EXPECT_EQ(fresh.events.size(), 1u);
        return said;
    };
    const std::string first = loadAnew(0);
    EXPECT_NE(first.find("L'image \"Absent\" pour l'objet nommé \"Hero\""_latin1), std::string::npos) << first;
    EXPECT_EQ(first.find("L'image \"\""), std::string::npos) << first;
    // The log would differ if the first load had left its fallback sprites in the description,
    // where the second would find them as ordinary sprites.
    EXPECT_EQ(loadAnew(0), first);
    // Goes to the other scene and back, as when a player returns to a level.
    loadAnew(1);
    EXPECT_EQ(loadAnew(0), first);
    EXPECT_EQ(DescriptionText(game), description);
}

TEST_F(LoadFromScene, PositionsBecomeInstancesOfTheirModel)
{
    scene.initialObjects.push_back(SizedModel("Hero", 1, 1, false, "Red"));
    scene.initialObjects[0]->AddAnimation(OneDirection({SizedSprite(1, 1, "Blue")}));
    Position position = At("Hero", 12, 34);
    position.plan = 7;
    position.animation = 1;
    position.layer = "front";
    scene.initialObjectsPositions.push_back(position);
    Load();

    ASSERT_EQ(runtime.objects.size(), 1u);
    RuntimeObject& hero = *runtime.objects[0];
    // The instance refers to the runtime scene's copy of the model, not to the one in the
    // description.
    EXPECT_EQ(&hero.Model(), runtime.initialObjects[0].get());
    EXPECT_EQ(hero.GetName(), "Hero");
    EXPECT_EQ(hero.GetX(), 12);
    EXPECT_EQ(hero.GetY(), 34);
    EXPECT_EQ(hero.GetPlan(), 7);
    EXPECT_EQ(hero.GetAnim(), 1u);
    EXPECT_EQ(hero.GetLayer(), "front");
    hero.SetAnim(9); // reports to the scene
    EXPECT_EQ(runtime.errors.errorObjects.at(0), "Hero");
    // Animation 9 does not exist, so the call changes nothing: animation 1, with the blue image,
    // is still the current one.
    EXPECT_EQ(hero.GetCurrentSprite().getTexture(), &images.GetTexture("Blue"));
}

TEST_F(LoadFromScene, InvalidAnimationInAPositionIsReportedAndLeavesAnimationZero)
{
    scene.initialObjects.push_back(SizedModel("Hero", 1, 1, false, "Red"));
    Position position = At("Hero", 0, 0);
    // The model has a single animation, so 3 is out of range. Only the animation is refused: the
    // object is still created.
    position.animation = 3;
    scene.initialObjectsPositions.push_back(position);
    Load();

    ASSERT_EQ(runtime.objects.size(), 1u);
    EXPECT_EQ(runtime.objects[0]->GetAnim(), 0u);
    EXPECT_EQ(runtime.errors.errorMessages.size(), 1u);
}

TEST_F(LoadFromScene, SceneModelWinsOverAGlobalOneOfTheSameName)
{
    // Two models are called Hero. The image tells which one the instance came from: Red for the
    // scene's, Blue for the global one.
    scene.initialObjects.push_back(SizedModel("Hero", 1, 1, false, "Red"));
    game.globalObjects.push_back(SizedModel("Hero", 1, 1, false, "Blue"));
    game.globalObjects.push_back(SizedModel("Coin", 1, 1, false, "Blue"));
    scene.initialObjectsPositions = {At("Hero", 0, 0), At("Coin", 0, 0)};
    Load();

    ASSERT_EQ(runtime.objects.size(), 2u);
    EXPECT_EQ(runtime.objects[0]->GetCurrentSprite().getTexture(), &images.GetTexture("Red"));
    EXPECT_EQ(runtime.objects[1]->GetName(), "Coin");
}

TEST_F(LoadFromScene, MissingObjectIsReportedAndSkipped)
{
    scene.initialObjects.push_back(SizedModel("Hero", 1, 1, false, "Red"));
    // The unknown object comes first, which shows that loading goes on to the next position after
    // the error.
    scene.initialObjectsPositions = {At("Nobody", 0, 0), At("Hero", 5, 5)};
    Load();

    ASSERT_EQ(runtime.objects.size(), 1u);
    EXPECT_EQ(runtime.objects[0]->GetX(), 5);
    ASSERT_EQ(runtime.errors.errorMessages.size(), 1u);
    EXPECT_EQ(runtime.errors.errorMessages[0],
              "N'a pas pu trouver et positionner l'objet nommé Nobody ( N'existe pas dans la liste des objets de la "
              "scène ou globale )"_latin1);
    // An entry is added although no image is concerned, which keeps the error lists aligned.
    EXPECT_EQ(runtime.errors.errorImages[0], "");
    EXPECT_EQ(runtime.errors.errorObjects[0], "Nobody");
    EXPECT_EQ(runtime.errors.errorEvents[0], -1);
    EXPECT_EQ(runtime.errors.errorLevels[0], 2);
}

TEST_F(LoadFromScene, TwoPositionsOfOneObjectAreIndependentInstances)
{
    scene.initialObjects.push_back(SizedModel("Hero", 1, 1, false, "Red"));
    scene.initialObjects[0]->AddAnimation(OneDirection({SizedSprite(1, 1, "Blue")}));
    scene.initialObjectsPositions = {At("Hero", 1, 2), At("Hero", 3, 4)};
    Load();

    ASSERT_EQ(runtime.objects.size(), 2u);
    RuntimeObject& first = *runtime.objects[0];
    RuntimeObject& second = *runtime.objects[1];
    // Only the first instance is changed; the second is then read. Animation and scale belong to
    // the instance, so a change must not pass through the model they share.
    EXPECT_TRUE(first.SetAnim(1));
    first.SetScaleX(3);
    EXPECT_EQ(second.GetAnim(), 0u);
    EXPECT_EQ(second.GetCurrentSprite().getTexture(), &images.GetTexture("Red"));
    EXPECT_EQ(second.GetCurrentSprite().getScale().x, 1);
    EXPECT_EQ(first.GetCurrentSprite().getTexture(), &images.GetTexture("Blue"));
    EXPECT_EQ(second.GetX(), 3);
}

TEST_F(LoadFromScene, InstancesShareTheirModelsSpritesAndDrawWhereEachStands)
{
    scene.initialObjects.push_back(SizedModel("Hero", 1, 1, false, "Red"));
    scene.initialObjectsPositions = {At("Hero", 1, 2), At("Hero", 30, 40)};
    Load();

    ASSERT_EQ(runtime.objects.size(), 2u);
    RuntimeObject& first = *runtime.objects[0];
    RuntimeObject& second = *runtime.objects[1];
    const Sprite& modelSprite = runtime.initialObjects[0]->GetAnimation(0).GetDirection(0).sprites[0];
    // The same address for both: sprite data stays in the model and is not copied into each
    // instance.
    EXPECT_EQ(&first.GetCurrentSpriteDatas(), &modelSprite);
    EXPECT_EQ(&second.GetCurrentSpriteDatas(), &modelSprite);
    // Sharing the sprite does not mean sharing a position: asked one after the other, each
    // instance gives its own.
    EXPECT_EQ(first.GetCurrentSprite().getPosition(), sf::Vector2f(1, 2));
    EXPECT_EQ(second.GetCurrentSprite().getPosition(), sf::Vector2f(30, 40));
    EXPECT_EQ(second.GetCurrentSprite().getTexture(), &images.GetTexture("Red"));
}

// A model of 10,000 sprites placed 250 times costs its sprites once: copying them into every
// instance would take about a gigabyte.
TEST_F(LoadFromScene, PlacingALargeModelManyTimesCostsItsSpritesOnce)
{
    scene.initialObjects.push_back(SizedModel("Hero", 1, 1, false, "Red"));
    Direction many;
    many.sprites.assign(10000, SizedSprite(1, 1, "Red"));
    scene.initialObjects[0]->GetAnimationToModify(0)->SetDirection(many, 0);
    // With sprites of their own, 250 instances of 10,000 sprites would hold 2,500,000 of them.
    scene.initialObjectsPositions.assign(250, At("Hero", 0, 0));

    // Run in a child process, so the peak measured belongs to this load and not to earlier tests.
    const ChildRun run = RunInChild([this] { Load(); });
    EXPECT_TRUE(run.finished);
    EXPECT_LT(run.peakGrowthKB, 100 * 1024);
}

TEST_F(LoadFromScene, CopiesTheDescriptionWithModelsOfItsOwn)
{
    scene.initialObjects.push_back(SizedModel("Hero", 1, 1, false, "Red"));
    scene.backgroundColorR = 1;
    scene.backgroundColorG = 2;
    scene.backgroundColorB = 3;
    scene.title = "Niveau";
    scene.objectGroups.emplace_back();
    Layer front;
    front.name = "front";
    // Deliberately unlike the window, so the check at the end proves that loading replaced it.
    front.view = sf::View(sf::FloatRect(100, 100, 5, 5));
    scene.initialLayers.push_back(front);
    Load();

    ASSERT_EQ(runtime.initialObjects.size(), 1u);
    // Different pointers: the runtime scene has its own model, so binding and changing it leaves
    // the description alone.
    EXPECT_NE(runtime.initialObjects[0], scene.initialObjects[0]);
    EXPECT_EQ(runtime.initialObjects[0]->GetName(), "Hero");
    EXPECT_EQ(runtime.backgroundColorR, 1);
    EXPECT_EQ(runtime.backgroundColorG, 2);
    EXPECT_EQ(runtime.backgroundColorB, 3);
    EXPECT_EQ(runtime.title, "Niveau");
    EXPECT_EQ(runtime.objectGroups.size(), 1u);
    // One layer was described and two are found: loading puts one of its own first, which moves
    // "front" to index 1.
    ASSERT_EQ(runtime.initialLayers.size(), 2u);
    EXPECT_EQ(runtime.initialLayers[1].name, "front");
    // Every camera starts on the whole window.
    for (const Layer& layer : runtime.initialLayers)
    {
        // The window is 64 x 48, so its centre is (32, 24).
        EXPECT_EQ(layer.view.getCenter(), sf::Vector2f(32, 24));
        EXPECT_EQ(layer.view.getSize(), sf::Vector2f(64, 48));
    }
}

TEST_F(LoadFromScene, StartsAFreshTimeBaseButKeepsTheTimeScale)
{
    // Leaves traces of a scene that has already run: contents, elapsed time and a first turn
    // already past. Loading has to clear them.
    runtime.variables.variables.emplace_back("score");
    runtime.timers.emplace_back("t");
    runtime.texts.emplace_back();
    runtime.objects.push_back(NewInstance("Old"));
    runtime.firstLoop = false;
    runtime.timeFromStart = 5;
    runtime.pauseTime = 2;
    runtime.timeScale = 3;
    Load();

    EXPECT_TRUE(runtime.variables.variables.empty());
    EXPECT_TRUE(runtime.timers.empty());
    EXPECT_TRUE(runtime.texts.empty());
    EXPECT_TRUE(runtime.objects.empty());
    EXPECT_TRUE(runtime.firstLoop);
    EXPECT_EQ(runtime.timeFromStart, 0);
    EXPECT_EQ(runtime.pauseTime, 0);
    // The one value set above that survives: the speed of time carries over from one scene to the
    // next.
    EXPECT_EQ(runtime.timeScale, 3);
}

TEST_F(LoadFromScene, AnnouncesEachStep)
{
    scene.initialObjects.push_back(SizedModel("Hero", 1, 1, false, "Red"));
    scene.initialObjectsPositions = {At("Hero", 0, 0)};
    // The whole output is compared, so a line added, lost or moved makes the test fail. Models get
    // their images before objects are placed, because instances draw the sprites of their model.
    EXPECT_EQ(Load(), "Chargement : Chargement des images de l'objet : Hero\n"
                      "Chargement : Positionnement de l'objet : Hero\n"
                      "Chargement : " +
                          "Chargement de la scène terminé"_latin1 + "\n");
}
