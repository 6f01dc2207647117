// What each panel of the debug overlay lists: the state, the instances looked at, the messages.
#include "diagnostics/ErrorReport.h"
#include "launcher/InstancesPanel.h"
#include "launcher/MessagesPanel.h"
#include "launcher/StatePanel.h"
#include "model/Game.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/RuntimeScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The whole line must match, its indentation included.
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Covers 20 by 10 pixels from x, y. The test of the mouse position depends on this size.
std::shared_ptr<RuntimeObject> Placed(const std::string& name, float x, float y, int plan)
{
    auto instance = SizedObject(name, 20, 10);
    instance->SetX(x);
    instance->SetY(y);
    instance->SetPlan(plan);
    return instance;
}
} // namespace

TEST(DebugOverlay, StateShowsRateSceneInstancesByNameVariablesAndTimers)
{
    Game game;
    RuntimeScene scene(nullptr, &game);
    scene.name = "Niveau \xE9t\xE9"; // Latin-1
    // The instance without a name still counts in the total of 4.
    for (const char* name : {"Ball", "Brick", "Ball", ""})
        scene.objects.push_back(SizedObject(name, 4, 4));
    scene.variables.variables.emplace_back("score");
    scene.variables.variables.back() = 12.0;
    scene.gameVariables = std::make_shared<ListVariable>();
    scene.gameVariables->variables.emplace_back("best");
    scene.gameVariables->variables.back() = std::string("top");
    scene.timers.emplace_back("tick");
    scene.timers.back().time = 1.5f;
    scene.timers.back().paused = true;
    FrameRate rate;
    // Five frame ends make four intervals of 0.125 s, hence 8 frames per second and 125 ms a
    // frame.
    for (int frame = 0; frame <= 4; ++frame)
        rate.FrameEnded(frame * 0.125);

    std::vector<std::string> objects;
    // The chosen object is Brick. The last argument is filled with one entry per line, so a click
    // on a line can be turned into an object's name; the other calls here leave it out.
    const std::vector<std::string> lines = StateLines(scene, 2, rate, false, "Brick", &objects);
    EXPECT_EQ(lines.front(), "8.0 frames per second, 125.00 ms a frame");
    // The Latin-1 name comes out as UTF-8: each E9 byte becomes C3 A9.
    EXPECT_EQ(lines[1], "Scene 2: Niveau \xC3\xA9t\xC3\xA9 (0.00 s)");
    EXPECT_TRUE(Has(lines, "Instances (4; click a name to show them)"));
    // The chosen object is marked; each count's line names its object, for a click.
    const auto ball = std::find(lines.begin(), lines.end(), "  Ball: 2");
    ASSERT_NE(ball, lines.end());
    // The mark takes the place of the first of the two indenting spaces.
    EXPECT_EQ(*(ball + 1), "\u25B6 Brick: 1");
    // Must hold before the indexing below, which uses positions in lines to read objects.
    ASSERT_EQ(objects.size(), lines.size());
    EXPECT_EQ(objects[static_cast<std::size_t>(ball - lines.begin())], "Ball");
    EXPECT_EQ(objects[static_cast<std::size_t>(ball - lines.begin()) + 1], "Brick");
    // Only the Ball and Brick lines name an object. The others have an empty entry, so a click on
    // them chooses nothing.
    EXPECT_EQ(std::count(objects.begin(), objects.end(), ""), static_cast<long>(lines.size()) - 2);
    EXPECT_TRUE(Has(lines, "  score = 12"));
    EXPECT_TRUE(Has(lines, "  best = top"));
    EXPECT_TRUE(Has(lines, "  tick: 1.50 s (paused)"));
    // When paused, the notice takes the first line, where the frame rate otherwise stands.
    EXPECT_EQ(StateLines(scene, 2, rate, true, "").front(), "Paused (F2 resumes, F3 steps one frame)");
}

// Under the mouse: the instances drawn there, the one on top first, through their layers'
// cameras; hidden ones and those of hidden layers are not drawn, so not there.
TEST(DebugOverlay, InstancesUnderTheMouseOrOfTheChosenObject)
{
    Game game;
    RuntimeScene scene(nullptr, &game);
    Layer far;
    far.name = "far";
    far.view = sf::View(sf::FloatRect(1000, 0, 800, 600)); // looks 1000 pixels further right
    Layer hiddenLayer;
    hiddenLayer.name = "hidden";
    hiddenLayer.visibility = false;
    scene.initialLayers.push_back(far);
    scene.initialLayers.push_back(hiddenLayer);

    // The point 110, 52 is inside both Heroes (100 to 120, 50 to 60) and the first Block (95 to
    // 115, 45 to 55), but not the Block at 300. Ghost and Unseen have the highest plans, so they
    // would come first if hidden things were listed. The settings below use the positions in this
    // list.
    for (const auto& instance : {Placed("Hero", 100, 50, 1), Placed("Block", 95, 45, 5), Placed("Block", 300, 300, 0),
                                 Placed("Hero", 100, 50, 0), Placed("Ghost", 100, 50, 9), Placed("Far", 1105, 45, 2),
                                 Placed("Unseen", 100, 50, 7)})
        scene.objects.push_back(instance);
    scene.objects[0]->variables.variables = {Numbered("vy", -2.5), Numbered("ground", 1)};
    scene.objects[1]->SetAnimationPaused(true);
    scene.objects[4]->SetHidden(true);
    // Through this layer's camera the mouse at 110 points at 1110, which is inside Far's 1105 to
    // 1125. In the base layer it would be out of reach.
    scene.objects[5]->SetLayer("far");
    scene.objects[6]->SetLayer("hidden");

    const std::vector<std::string> under = InstanceLines(scene, "", sf::Vector2i(110, 52));
    // Sorted by plan from the highest, across layers: 5, 2, 1, 0. The number after # counts the
    // instances of that name in scene order, so the Hero of plan 0, added second, is #1. Each
    // instance gives its animation line and then its variables, or one line saying it has none.
    const std::vector<std::string> expected = {"Under the mouse at 110, 52: 4 instances",
                                               "Block #0 at 95, 45 (layer \"\", plan 5)",
                                               "  animation 0, direction 0, sprite 0, paused",
                                               "  no variables",
                                               "Far #0 at 1105, 45 (layer \"far\", plan 2)",
                                               "  animation 0, direction 0, sprite 0",
                                               "  no variables",
                                               "Hero #0 at 100, 50 (layer \"\", plan 1)",
                                               "  animation 0, direction 0, sprite 0",
                                               "  vy = -2.5",
                                               "  ground = 1",
                                               "Hero #1 at 100, 50 (layer \"\", plan 0)",
                                               "  animation 0, direction 0, sprite 0",
                                               "  no variables"};
    EXPECT_EQ(under, expected);
    EXPECT_EQ(InstanceLines(scene, "", sf::Vector2i(600, 500)),
              std::vector<std::string>{"Under the mouse at 600, 500: 0 instances"});
    // Without a mouse position a single line is left and no instance is listed.
    EXPECT_EQ(InstanceLines(scene, "", std::nullopt).size(), 1u);

    // Chosen: every instance of the object, in scene order, wherever they are.
    const std::vector<std::string> blocks = InstanceLines(scene, "Block", sf::Vector2i(110, 55));
    // One heading and three lines for each of the two Blocks. The mouse position has no influence
    // here: the Block at 300, 300 is listed too.
    ASSERT_EQ(blocks.size(), 7u);
    EXPECT_EQ(blocks[0], "Block: 2 instances (click: the mouse's)");
    EXPECT_EQ(blocks[1], "Block #0 at 95, 45 (layer \"\", plan 5)");
    EXPECT_EQ(blocks[4], "Block #1 at 300, 300 (layer \"\", plan 0)");
}

// The latest first: what --watch said, the scene's errors, the log's other warnings and errors.
TEST(DebugOverlay, MessagesShowTheWatchThenTheLatestErrorsAndWarningsFirst)
{
    ErrorReport errors;
    // Keeps what the reports print out of the test's own output.
    testing::internal::CaptureStdout();
    errors.Add("erreur un", "", "", -1, 1);
    errors.Add("erreur deux \xe9", "", "Ball", 3, 2);
    testing::internal::GetCapturedStdout();
    // The second and third lines carry the categories of the error report and repeat what the
    // scene's errors already show, so they are left out. The other two appear in reverse order.
    const std::vector<std::string> log = {"Chargement : Les informations manquent.",
                                          ErrorReport::logCategory + " : erreur un",
                                          ErrorReport::detailsLogCategory + " : Image : , Objet :, Event n\xb0-1",
                                          "Impossible de trouver le calque \"x\"."};

    const std::vector<std::string> lines =
        MessageLines({"Reloaded: the scene \"A\" starts from its beginning"}, errors, log);
    // An error names its object only when it has one: the second says Ball, the first gives its
    // message alone.
    const std::vector<std::string> expected = {"Reloaded: the scene \"A\" starts from its beginning",
                                               "Errors reported by the scene (2), newest first",
                                               "  erreur deux \xC3\xA9 (object Ball)",
                                               "  erreur un",
                                               "Log: warnings and errors, newest first",
                                               "  Impossible de trouver le calque \"x\".",
                                               "  Chargement : Les informations manquent."};
    EXPECT_EQ(lines, expected);
    // Without a watch message there is no line for it, while the two other parts say that they are
    // empty.
    EXPECT_EQ(MessageLines({}, ErrorReport(), {}),
              (std::vector<std::string>{"Errors reported by the scene: none", "Log: no other warning or error"}));
}

// Only the start of a long text, what a panel line can show, is converted each frame.
TEST(DebugOverlay, LongTextsAreShownByTheirStart)
{
    Game game;
    RuntimeScene scene(nullptr, &game);
    scene.variables.variables.emplace_back("big");
    // The limit counts characters, not bytes: the first one takes two bytes in UTF-8 but one
    // place, leaving overlayTextCharacters - 1 for the rest.
    scene.variables.variables.back() = "\xE9" + std::string(std::size_t(1) << 20, 'a');
    const std::vector<std::string> lines = StateLines(scene, 0, FrameRate(), false, "");
    EXPECT_TRUE(Has(lines, "  big = \xC3\xA9" + std::string(overlayTextCharacters - 1, 'a')));
    ErrorReport errors;
    errors.errorMessages.push_back(std::string(std::size_t(1) << 20, 'e'));
    // Messages and objects are parallel lists, so a message added by hand needs its entry here as
    // well.
    errors.errorObjects.emplace_back();
    EXPECT_TRUE(Has(MessageLines({}, errors, {}), "  " + std::string(overlayTextCharacters, 'e')));
}

TEST(DebugOverlay, FrameRateForgetsThePause)
{
    FrameRate rate;
    // Nine frame ends, eight intervals of 0.0625 s: 16 frames per second.
    for (int frame = 0; frame <= 8; ++frame)
        rate.FrameEnded(frame * 0.0625);
    EXPECT_FLOAT_EQ(rate.FramesPerSecond(), 16);
    // Without this the gap from 0.5 s to 100 s would count as one very long frame and pull the
    // rate down to almost nothing.
    rate.Restart();
    // Resumed after 100 s: the frames after the pause are measured from the first of them.
    for (int frame = 0; frame <= 4; ++frame)
        rate.FrameEnded(100 + frame * 0.125);
    // Only the four intervals of 0.125 s after the restart count, with nothing left of the earlier
    // 16.
    EXPECT_FLOAT_EQ(rate.FramesPerSecond(), 8);
}
