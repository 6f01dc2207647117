// The studio's edits: a rename follows every reference the instruction table tells of, a refused
// edit leaves the document as it was, a layer added beside the implicit base layer keeps it, and
// each change is one entry of the history.

#include "player/TestFiles.h"
#include "studio/Studio.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{
// Starfall: two scenes, "Titre" and "Jeu", the global object "Etoile" and the basket "Panier".
fs::path CopyOfStarfall(const TempDirectory& copy)
{
    fs::copy(std::string(ORVANE_SOURCE_DIR) + "/examples/starfall", copy.Path() / "game", fs::copy_options::recursive);
    return copy.Path() / "game";
}

class StudioActions : public testing::Test
{
protected:
    // Reads the state anew on each call and returns a copy, so a value kept from before an edit
    // can be compared with one read after it.
    json Scenes() { return studio.State()["document"]["scenes"]; }

    // Declared before the studio, because the studio's initialiser copies the game into this
    // folder and opens it there.
    TempDirectory copy;
    Studio studio{CopyOfStarfall(copy)};
};

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search resumes one character further on, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(StudioHistory, EachChangeIsOneEntryAndARefusalNone)
{
    TempDirectory folder;
    Studio studio(folder.Path() / "new");
    const std::string first = studio.Text();
    studio.Apply("scene.add", {{"name", "Level"}});
    // The new game already has a scene 0, so "Level" is scene 1.
    studio.Apply("layer.add", {{"scene", 1}, {"name", "Front"}});
    const std::string last = studio.Text();
    // Three ways to be refused: a name already taken, a scene index out of range and an unknown
    // action. Each must throw before anything changes.
    EXPECT_THROW(studio.Apply("layer.add", {{"scene", 1}, {"name", "Front"}}), EditError);
    EXPECT_THROW(studio.Apply("scene.rename", {{"scene", 7}, {"name", "X"}}), EditError);
    EXPECT_THROW(studio.Apply("no.such.action", json::object()), EditError);
    EXPECT_EQ(studio.Text(), last);
    // The base layer the new scene had stays under the added one.
    const json layers = studio.State()["document"]["scenes"][1]["layers"];
    EXPECT_EQ(layers, json::parse(R"([{"name": "", "visible": true}, {"name": "Front", "visible": true}])"));

    // Two edits were accepted, so two undos must reach the first text with nothing left to undo. A
    // refusal that had made an entry would break this count.
    studio.Undo();
    studio.Undo();
    EXPECT_EQ(studio.Text(), first);
    EXPECT_FALSE(studio.State()["canUndo"]);
    studio.Redo();
    studio.Redo();
    EXPECT_EQ(studio.Text(), last);
    EXPECT_FALSE(studio.State()["canRedo"]);
}

TEST_F(StudioActions, ARenamedSceneFollowsInEveryInstructionThatNamesIt)
{
    const std::string before = studio.Text();
    // Without this check the comparisons below would also hold for a game that never names the
    // scene, and would prove nothing.
    ASSERT_GT(Count(before, "<Parametre value=\"Jeu\" />"), 0u);
    const json state = studio.Apply("scene.rename", {{"scene", 1}, {"name", "Partie"}});
    EXPECT_EQ(state["document"]["scenes"][1]["name"], "Partie");
    const std::string after = studio.Text();
    EXPECT_EQ(Count(after, "<Parametre value=\"Jeu\" />"), 0u);
    // The quoted value is matched whole, so this counts parameters that are exactly the name;
    // equal counts mean that each was replaced and none was added.
    EXPECT_EQ(Count(after, "<Parametre value=\"Partie\" />"), Count(before, "<Parametre value=\"Jeu\" />"));
    // Texts that only hold the name are not scene parameters: they stay.
    EXPECT_EQ(Count(after, "Jeu :"), Count(before, "Jeu :"));
    EXPECT_EQ(state["findings"], json::array()) << "the renamed game checks clean";
}

TEST_F(StudioActions, ARenamedObjectFollowsInItsInstancesGroupsAndInstructions)
{
    const json scenes = Scenes();
    const std::string before = studio.Text();
    studio.Apply("object.rename", {{"scope", "global"}, {"object", 0}, {"name", "Star"}});
    const json after = Scenes();
    // Compares each instance with the one at the same place before the rename, so it also shows
    // that the order is kept and that instances of other objects are untouched.
    for (std::size_t s = 0; s < after.size(); ++s)
        for (std::size_t i = 0; i < after[s]["instances"].size(); ++i)
        {
            const bool star = scenes[s]["instances"][i]["object"] == "Etoile";
            EXPECT_EQ(after[s]["instances"][i]["object"], star ? "Star" : scenes[s]["instances"][i]["object"]);
        }
    EXPECT_EQ(Count(studio.Text(), "<Parametre value=\"Etoile\" />"), 0u);
    EXPECT_EQ(Count(studio.Text(), "<Parametre value=\"Star\" />"), Count(before, "<Parametre value=\"Etoile\" />"));
    EXPECT_EQ(studio.State()["findings"], json::array());
}

TEST_F(StudioActions, ARenamedLayerTakesItsInstancesAlong)
{
    // The added layer lands at index 2, which the rename below uses; instance 0 is put on it so
    // that there is something to follow the new name.
    studio.Apply("layer.add", {{"scene", 1}, {"name", "Front"}});
    studio.Apply("instances.set", {{"scene", 1}, {"changes", {{{"index", 0}, {"layer", "Front"}}}}});
    studio.Apply("layer.rename", {{"scene", 1}, {"layer", 2}, {"name", "Top"}});
    EXPECT_EQ(Scenes()[1]["instances"][0]["layer"], "Top");
    EXPECT_THROW(studio.Apply("layer.rename", {{"scene", 1}, {"layer", 2}, {"name", "HUD"}}), EditError)
        << "two layers cannot share a name";
}

TEST_F(StudioActions, AnInstanceShowsWhatThePlayerDrawsOfIt)
{
    // An animation that does not exist: the player keeps the first one.
    studio.Apply("instances.set", {{"scene", 1}, {"changes", {{{"index", 0}, {"animation", 5}}}}});
    // The instance keeps the number it was given, 5, while "look" holds what is drawn for it, 0.
    // Overwriting the first with the second would lose what the user typed.
    const json instance = Scenes()[1]["instances"][0];
    EXPECT_EQ(instance["animation"], 5);
    EXPECT_EQ(instance["look"]["animation"], 0);
    EXPECT_EQ(instance["look"]["image"], "basket");
}

TEST_F(StudioActions, FindingsLeadToWhatTheyName)
{
    studio.Apply("instances.add", {{"scene", 1}, {"positions", {{{"object", "Nobody"}, {"x", 1}, {"y", 2}}}}});
    const json findings = studio.State()["findings"];
    // Exactly one finding: the copied game has none of its own, so this one comes from the
    // instance just added.
    ASSERT_EQ(findings.size(), 1u) << findings.dump();
    EXPECT_EQ(findings[0]["severity"], "error");
    // The new instance goes to the end of the list, so its index is the size less one.
    const std::size_t added = Scenes()[1]["instances"].size() - 1;
    EXPECT_EQ(findings[0]["target"], json({{"panel", "scene"}, {"scene", 1}, {"instance", added}}));
}
} // namespace

namespace
{
TEST_F(StudioActions, ARenamedImageFollowsInEverySpriteThatShowsIt)
{
    const std::string before = studio.Text();
    const json images = studio.State()["document"]["images"];
    std::size_t star = 0;
    // Actions take an image by its index, not its name, so the index is looked up first.
    while (images[star]["name"] != "star1")
        ++star;
    studio.Apply("image.rename", {{"image", star}, {"name", "etoile"}});
    // The closing quote is part of the pattern, so "star10" or the like would not be counted as
    // "star1".
    EXPECT_EQ(Count(studio.Text(), "image=\"star1\""), 0u);
    EXPECT_EQ(Count(studio.Text(), "image=\"etoile\""), Count(before, "image=\"star1\""));
    EXPECT_EQ(studio.State()["findings"], json::array());
    EXPECT_THROW(studio.Apply("image.rename", {{"image", star}, {"name", "star2"}}), EditError);
}

TEST_F(StudioActions, TheFirstSceneIsPlayedFirstAndTheLastOneStays)
{
    // "Jeu" goes from 1 to 0 and pushes "Titre" to 1. The written text must list the scenes in the
    // same order.
    studio.Apply("scene.move", {{"scene", 1}, {"to", 0}});
    EXPECT_EQ(Scenes()[0]["name"], "Jeu");
    EXPECT_NE(studio.Text().find("<Scene nom=\"Jeu\""), std::string::npos);
    EXPECT_LT(studio.Text().find("<Scene nom=\"Jeu\""), studio.Text().find("<Scene nom=\"Titre\""));
    // Takes "Titre" away, which leaves "Jeu" as the only scene; removing that one must be refused,
    // so that a game always keeps a scene.
    studio.Apply("scene.remove", {{"scene", 1}});
    EXPECT_THROW(studio.Apply("scene.remove", {{"scene", 0}}), EditError);
    EXPECT_EQ(Scenes().size(), 1u);
}
} // namespace
