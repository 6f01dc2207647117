// --scene NAME: the scene found by its name in each game read, and the words for a name it lacks.
#include "launcher/StartScene.h"

#include "model/Game.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
Game WithScenes(const std::vector<std::string>& names)
{
    Game game;
    for (const std::string& name : names)
    {
        game.scenes.emplace_back();
        game.scenes.back().name = name;
    }
    return game;
}
} // namespace

TEST(StartScene, TheFirstSceneOfTheNameInEachGameReadElseTheFirstSceneSaidSo)
{
    std::ostringstream err;
    // The name sought and the scene names are in Latin-1, where é is the byte \xe9; the message
    // expected below has it in UTF-8.
    StartAtScene starting(std::make_unique<PlayHooks>(), "Niveau \xe9", err);

    // One object is asked for three games in turn and searches each anew. Of the two scenes of
    // that name the first wins, so 1 and not 2; the next game has it at 0.
    EXPECT_EQ(starting.StartScene(WithScenes({"Titre", "Niveau \xe9", "Niveau \xe9"}), -1), 1);
    EXPECT_EQ(starting.StartScene(WithScenes({"Niveau \xe9", "Titre"}), 1), 0);
    EXPECT_EQ(err.str(), "");
    // The name is missing, so scene 0 is given although 1 was passed in, and the message lists
    // this game's scenes.
    EXPECT_EQ(starting.StartScene(WithScenes({"Titre", "Fin"}), 1), 0);
    EXPECT_EQ(err.str(), "orvane: the game has no scene \"Niveau é\"; its scenes: \"Titre\", \"Fin\": it starts at "
                         "its first scene\n");
}

TEST(StartScene, AnUnknownNameIsSaidWithTheGamesScenes)
{
    EXPECT_EQ(FindScene({"a", "b"}, "c"), -1);
    EXPECT_EQ(FindScene({"a", "b", "b"}, "b"), 1);
    EXPECT_EQ(NoSuchScene("g", {"a"}, "c"), "g has no scene \"c\"; its scenes: \"a\"");
    EXPECT_EQ(NoSuchScene("g", {}, "c"), "g has no scene \"c\"; its scenes: none");
}
