// What the debug overlay shows and where it draws it.
#include "launcher/DebugOverlay.h"

#include "diagnostics/ErrorReport.h"
#include "model/Game.h"
#include "runtime/RuntimeFixtures.h"
#include "runtime/RuntimeScene.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
} // namespace

TEST(DebugOverlay, StateShowsRateSceneInstancesByNameVariablesAndTimers)
{
    Game game;
    RuntimeScene scene(nullptr, &game);
    scene.name = "Niveau \xE9t\xE9"; // Latin-1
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
    for (int frame = 0; frame <= 4; ++frame)
        rate.FrameEnded(frame * 0.125);

    const std::vector<std::string> lines = StateLines(scene, 2, rate, false);
    EXPECT_EQ(lines.front(), "8.0 frames per second, 125.00 ms a frame");
    EXPECT_EQ(lines[1], "Scene 2: Niveau \xC3\xA9t\xC3\xA9 (0.00 s)");
    EXPECT_TRUE(Has(lines, "Instances (4)"));
    EXPECT_TRUE(Has(lines, "  Ball: 2"));
    EXPECT_TRUE(Has(lines, "  Brick: 1"));
    EXPECT_TRUE(Has(lines, "  score = 12"));
    EXPECT_TRUE(Has(lines, "  best = top"));
    EXPECT_TRUE(Has(lines, "  tick: 1.50 s (paused)"));
    EXPECT_EQ(StateLines(scene, 2, rate, true).front(), "Paused (F2 resumes, F3 steps one frame)");
}

// Only the start of a long text, what a panel line can show, is converted each frame.
TEST(DebugOverlay, LongTextsAreShownByTheirStart)
{
    Game game;
    RuntimeScene scene(nullptr, &game);
    scene.variables.variables.emplace_back("big");
    scene.variables.variables.back() = "\xE9" + std::string(std::size_t(1) << 20, 'a');
    const std::vector<std::string> lines = StateLines(scene, 0, FrameRate(), false);
    EXPECT_TRUE(Has(lines, "  big = \xC3\xA9" + std::string(overlayTextCharacters - 1, 'a')));
    ErrorReport errors;
    errors.errorMessages.push_back(std::string(std::size_t(1) << 20, 'e'));
    EXPECT_TRUE(Has(MessageLines({}, errors, {}), "  " + std::string(overlayTextCharacters, 'e')));
}

TEST(DebugOverlay, FrameRateForgetsThePause)
{
    FrameRate rate;
    for (int frame = 0; frame <= 8; ++frame)
        rate.FrameEnded(frame * 0.0625);
    EXPECT_FLOAT_EQ(rate.FramesPerSecond(), 16);
    rate.Restart();
    // Resumed after 100 s: the frames after the pause are measured from the first of them.
    for (int frame = 0; frame <= 4; ++frame)
        rate.FrameEnded(100 + frame * 0.125);
    EXPECT_FLOAT_EQ(rate.FramesPerSecond(), 8);
}

TEST(DebugOverlay, MessagesShowTheCheckerThenTheLatestErrorsAndLogLines)
{
    ErrorReport errors;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 25; ++i)
        errors.Add("erreur " + std::to_string(i), "", "", -1, 1);
    testing::internal::GetCapturedStdout();
    std::vector<std::string> log;
    for (int i = 0; i < 30; ++i)
        log.push_back("Cat : ligne " + std::to_string(i));

    const std::vector<std::string> lines =
        MessageLines({"The checker found errors", "  game.xml:3: error: oops"}, errors, log);
    EXPECT_EQ(lines[0], "The checker found errors");
    EXPECT_EQ(lines[1], "  game.xml:3: error: oops");
    EXPECT_EQ(lines[2], "Errors reported");
    EXPECT_EQ(lines[3], "  erreur 5");
    EXPECT_EQ(lines[22], "  erreur 24");
    EXPECT_EQ(lines[23], "Log");
    EXPECT_EQ(lines[24], "  Cat : ligne 10");
    EXPECT_EQ(lines.back(), "  Cat : ligne 29");
    EXPECT_EQ(lines.size(), 2 + 1 + 20 + 1 + 20u);
}

// Wherever the game's camera looks, the overlay lands in the target's top-left pixels, and the
// camera is as it was afterwards.
TEST(DebugOverlay, DrawsInTheTargetsOwnPixelsWhateverTheCamera)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(320, 200));
    target.clear(sf::Color::White);
    sf::View camera(sf::Vector2f(5000, -3000), sf::Vector2f(80, 50));
    camera.setRotation(30);
    target.setView(camera);

    std::vector<std::string> many(100, "a line far too long to fit in half of a window only three hundred "
                                       "and twenty pixels wide, so it is cut");
    DrawOverlay(target, {many, {}});
    target.display();
    EXPECT_EQ(target.getView().getCenter(), camera.getCenter());
    EXPECT_EQ(target.getView().getRotation(), camera.getRotation());

    const sf::Image pixels = target.getTexture().copyToImage();
    // Darkened behind the text, near the top-left corner and down to the bottom.
    const sf::Color corner = pixels.getPixel(4, 4);
    EXPECT_LT(corner.r, 128);
    EXPECT_LT(pixels.getPixel(4, 190).r, 128);
    // The messages panel is empty and the state panel stays in its half: the right half is
    // untouched.
    for (unsigned x = 170; x < 320; x += 10)
        EXPECT_EQ(pixels.getPixel(x, 100), sf::Color::White) << x;
}
