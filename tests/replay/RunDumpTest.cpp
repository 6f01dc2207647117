// The dump a run ends with: the same state always gives the same bytes, texts escaped, instances'
// variables sorted, and the errors of every scene played kept.
#include "replay/RunDump.h"

#include "instructions/AllInstructions.h"
#include "model/Game.h"
#include "player/GameRunner.h"
#include "player/GameWindow.h"
#include "runtime/GameMedia.h"
#include "runtime/ImageManager.h"
#include "runtime/RuntimeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{
std::shared_ptr<RuntimeObject> Instance(const std::string& name, float x, float y)
{
    auto instance = NewInstance(name);
    instance->SetX(x);
    instance->SetY(y);
    return instance;
}
} // namespace

TEST(RunDump, SortedEscapedAndWithTheErrorsOfEveryScene)
{
    Game game;
    game.scenes.resize(2);
    // The é is stored as the single byte E9 here and in the text variable below, while the
    // expected dump shows the letter itself beside plain ASCII escapes.
    game.scenes[0].name = "Niveau \xe9";
    game.scenes[1].name = "Fin";
    ImageManager images{[](const std::string&) { return sf::Image(); }};
    sf::RenderWindow window(sf::VideoMode(32, 24), "", sf::Style::Close);
    GameWindow gameWindow(window, game);
    GameMedia media;
    GameRunner runner(gameWindow, game, images, media, GetInstructionTable());
    testing::internal::CaptureStdout();
    ASSERT_TRUE(runner.LoadScene(0));
    // The arguments are message, image, object, event and level: 3 comes out as "event" and 2 as
    // "level".
    runner.CurrentScene().errors.Add("Erreur \"un\"", "img.png", "Ball", 3, 2);
    // Loading the second scene replaces the current one, so this error must outlive its scene and
    // still be dumped under that scene's name, before the later one.
    ASSERT_TRUE(runner.LoadScene(1));
    RuntimeScene& scene = runner.CurrentScene();
    scene.errors.Add("deux", "", "", -1, 1);
    testing::internal::GetCapturedStdout();

    Variable text("texte");
    text.Settexte("a\"b\\c\nd\x01 \xe9");
    // Games read the first variable of a name.
    scene.variables.variables = {Numbered("score", 12.5), text, Numbered("score", 99)};
    // JSON has no number for infinity, so the value of "far" is expected as the string "inf" while
    // 0.1 stays a number.
    scene.gameVariables->variables = {Numbered("best", 0.1), Numbered("far", INFINITY)};
    // The instance with an empty name must not appear in the dump. The two Balls share one entry
    // whose positions and variables keep the order of this list, and 0.1f is written 0.1, without
    // the digits a conversion to double would add.
    scene.objects = {Instance("Ball", 0.1f, 2), Instance("Brick", 1, 1), Instance("Ball", -3, 4.5f),
                     Instance("", 5, 5)};
    // An instance's variables are sorted too, the first of a name kept.
    scene.objects[2]->variables.variables = {Numbered("vy", -2.5), Numbered("ground", 1), Numbered("vy", 7)};

    std::ostringstream dump;
    WriteRunDump(dump, runner, 42);
    // Keys come in alphabetical order at every level. "score" has the value 12.5 because the later
    // 99 is dropped, and the second Ball keeps -2.5 for "vy", not 7.
    EXPECT_EQ(dump.str(), R"({
  "errors": [
    {
      "event": 3,
      "image": "img.png",
      "level": 2,
      "message": "Erreur \"un\"",
      "object": "Ball",
      "scene": "Niveau é"
    },
    {
      "event": -1,
      "image": "",
      "level": 1,
      "message": "deux",
      "object": "",
      "scene": "Fin"
    }
  ],
  "frames": 42,
  "globalVariables": {
    "best": {
      "text": "0.1",
      "value": 0.1
    },
    "far": {
      "text": "inf",
      "value": "inf"
    }
  },
  "instances": {
    "Ball": {
      "count": 2,
      "positions": [
        [0.1, 2],
        [-3, 4.5]
      ],
      "variables": [
        {},
        {
          "ground": {
            "text": "1",
            "value": 1
          },
          "vy": {
            "text": "-2.5",
            "value": -2.5
          }
        }
      ]
    },
    "Brick": {
      "count": 1,
      "positions": [
        [1, 1]
      ],
      "variables": [
        {}
      ]
    }
  },
  "scene": "Fin",
  "sceneVariables": {
    "score": {
      "text": "12.5",
      "value": 12.5
    },
    "texte": {
      "text": "a\"b\\c\nd\u0001 é",
      "value": 0
    }
  }
}
)");
}
