#include "e2e/ExampleGame.h"
#include "e2e/Process.h"
#include "runtime/InputEvents.h"
#include "runtime/Music.h"
#include "runtime/Son.h"
#include "runtime/SoundManager.h"

#include <SFML/Graphics/Image.hpp>

namespace
{
const std::string saveFile = "sauvegarde.xml";

class BreakoutDemo : public ExampleGame
{
protected:
    BreakoutDemo() : ExampleGame("breakout") {}

    // Plays the frames, switching scene as the game asks.
    void Play(int frames)
    {
        testing::internal::CaptureStdout();
        ReadGame();
        LoadScene(0);
        for (int frame = 0; frame < frames; ++frame)
        {
            const FrameResult next = scene->RenderAndStep(1);
            bestScoreSeen = std::max(bestScoreSeen, SceneValue("score"));
            KeepErrors();
            if (next.EndsGame())
                break;
            if (next.ChangesScene())
                LoadScene(next.Scene());
        }
        output = testing::internal::GetCapturedStdout();
    }

    // Plays the frames of the current scene; the result of the last one.
    FrameResult Step(int frames)
    {
        FrameResult result = FrameResult::GoOn();
        for (int frame = 0; frame < frames && result.GoesOn(); ++frame)
            result = scene->RenderAndStep(1);
        return result;
    }

    double bestScoreSeen = 0;
    std::string output;
};

TEST_F(BreakoutDemo, TheWallIsClearedAndTheBestScoreSaved)
{
    Play(60 * 90);

    // 32 bricks of 10 points; the scene starts again once the wall is down, and counts its rounds
    // in a game variable, which outlives the scene.
    EXPECT_EQ(bestScoreSeen, 320) << output;
    EXPECT_GE(scenesPlayed.size(), 2u);
    ASSERT_EQ(gameVariables->variables.size(), 1u);
    EXPECT_EQ(gameVariables->variables[0].Getvalue(), scenesPlayed.size());
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);

    EXPECT_EQ(ReadFile(folder / saveFile), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n"
                                           "<Breakout>\n    <Best value=\"320.000000\" />\n</Breakout>\n");
    // Only the save file was added to the folder: no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}),
              std::distance(std::filesystem::directory_iterator(source), {}) + 1);
}

TEST_F(BreakoutDemo, ASavedBestScoreIsReadBackAndKept)
{
    const std::string save = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n"
                             "<Breakout>\n    <Best value=\"100000.000000\" />\n</Breakout>\n";
    WriteFile(folder / saveFile, save);
    Play(60 * 10);

    EXPECT_GT(bestScoreSeen, 0);
    EXPECT_EQ(SceneValue("best"), 100000);
    EXPECT_EQ(ReadFile(folder / saveFile), save);
}

TEST_F(BreakoutDemo, PlaysItsMusicQuietlyAndItsEffects)
{
    Play(60 * 5);

    EXPECT_EQ(output.find("Erreur"), std::string::npos) << output;
    SoundManager& sounds = media.sounds;
    const Music& music = *sounds.GetMusicOnChannel(0);
    EXPECT_EQ(music.GetStatus(), sf::SoundSource::Playing);
    EXPECT_TRUE(music.GetLoop());
    EXPECT_LE(music.GetVolume(), 50);
    // The ball has met the top wall or the paddle by now.
    EXPECT_EQ(sounds.GetSoundOnChannel(1)->GetFile(), "bounce.wav");
    EXPECT_LE(sounds.GetSoundOnChannel(1)->GetVolume(), 50);
}

// The player takes the paddle with the arrow keys or the mouse; left alone for 8 seconds, the game
// plays itself again; Escape quits. The window's events arrive through the scene's input state.
TEST_F(BreakoutDemo, ThePlayerTakesThePaddleAndTheDemoComesBack)
{
    const auto key = [&](sf::Keyboard::Key code, bool pressed) { scene->input->OnEvent(KeyEvent(code, pressed)); };
    testing::internal::CaptureStdout();
    ReadGame();
    LoadScene(0);
    Step(1);
    EXPECT_FALSE(scene->input->cursorVisible);
    const RuntimeObject& paddle = **std::find_if(scene->objects.begin(), scene->objects.end(),
                                                 [](const auto& object) { return object->GetName() == "Paddle"; });
    const RuntimeObject& ball = **std::find_if(scene->objects.begin(), scene->objects.end(),
                                               [](const auto& object) { return object->GetName() == "Ball"; });

    key(sf::Keyboard::Right, true);
    Step(120);
    EXPECT_EQ(paddle.GetX(), 560); // held against the right wall, whatever the ball does
    key(sf::Keyboard::Right, false);
    key(sf::Keyboard::Left, true);
    Step(120);
    EXPECT_EQ(paddle.GetX(), 0);
    key(sf::Keyboard::Left, false);

    scene->mouseX = 300;
    Step(1);
    EXPECT_EQ(paddle.GetX(), 260); // centred under the mouse
    Step(60 * 7);
    EXPECT_EQ(paddle.GetX(), 260); // still the player's

    Step(60 * 2);
    EXPECT_NEAR(paddle.GetX(), ball.GetX() - 32, 28 + 10); // the demo follows the ball again

    key(sf::Keyboard::Escape, true);
    EXPECT_EQ(Step(1), FrameResult::EndGame());
    testing::internal::GetCapturedStdout();
}
} // namespace

// What the player reads on the demo's screen: the score and the best score at the top, in white
// and in yellow, and the controls along the bottom, in grey.
TEST(BreakoutScreen, ShowsTheScoreTheBestScoreAndTheControls)
{
    TempDirectory root;
    const std::string shot = root / "frame.png";
    const ProcessResult run = RunProcess(
        {ORVANE_RUN_BIN, std::string(ORVANE_SOURCE_DIR) + "/examples/breakout", "--frames", "2", "--shot", "1:" + shot},
        root.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    sf::Image frame;
    ASSERT_TRUE(frame.loadFromFile(shot));
    // Pixels of that colour within the rectangle.
    const auto count = [&](unsigned left, unsigned top, unsigned right, unsigned bottom, sf::Color colour)
    {
        int found = 0;
        for (unsigned y = top; y < bottom; ++y)
            for (unsigned x = left; x < right; ++x)
                found += frame.getPixel(x, y) == colour;
        return found;
    };
    EXPECT_GT(count(32, 8, 140, 34, sf::Color(255, 255, 255)), 20);
    EXPECT_GT(count(400, 8, 600, 34, sf::Color(255, 230, 109)), 20);
    EXPECT_GT(count(32, 456, 560, 478, sf::Color(170, 185, 215)), 20);
}
