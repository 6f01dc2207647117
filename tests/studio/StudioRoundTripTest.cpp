// The studio keeps a game description as it was read: an example opened and saved is the same
// file, a description laid out by hand is read by the player exactly the same once saved, saving
// twice gives the same bytes, and a change after the first save touches only its lines.

#include "e2e/Process.h"
#include "player/TestFiles.h"
#include "studio/Studio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{
std::string Example(const std::string& name)
{
    return std::string(ORVANE_SOURCE_DIR) + "/examples/" + name;
}

// The dump and the picture of the first frames, as orvane-run makes them.
std::string RunDumpAndPicture(const fs::path& game, const TempDirectory& out, const std::string& tag)
{
    const std::string dump = out / (tag + ".json");
    const std::string picture = out / (tag + ".png");
    const ProcessResult result =
        RunProcess({ORVANE_RUN_BIN, game.string(), "--frames", "3", "--shot", "2:" + picture, "--dump", dump},
                   out.Path().string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return ReadFile(dump) + ReadFile(picture);
}

// How many lines of `after` are not the line at the same place in `before`; the counts of lines
// must agree.
int ChangedLines(const std::string& before, const std::string& after)
{
    std::istringstream a(before), b(after);
    int changed = 0;
    std::string lineA, lineB;
    while (std::getline(a, lineA) && std::getline(b, lineB))
        changed += lineA != lineB;
    EXPECT_FALSE(std::getline(a, lineA) || std::getline(b, lineB)) << "the line counts differ";
    return changed;
}

TEST(StudioRoundTrip, EveryExampleSavesToTheSameBytes)
{
    for (const std::string name : {"hello", "breakout", "starfall"})
    {
        TempDirectory copy;
        fs::copy(Example(name), copy.Path() / name, fs::copy_options::recursive);
        const fs::path folder = copy.Path() / name;
        Studio studio(folder);
        // An edit and its undo leave the document as read.
        studio.Apply("game.set", {{"field", "author"}, {"value", "Someone else"}});
        studio.Undo();
        ASSERT_TRUE(studio.Save(false).value("saved", false)) << name;
        EXPECT_EQ(ReadFile((folder / "game.xml").string()), ReadFile(Example(name) + "/game.xml")) << name;
        EXPECT_EQ(ReadFile((folder / "loadingscreen.xml").string()), ReadFile(Example(name) + "/loadingscreen.xml"))
            << name;
    }
}

TEST(StudioRoundTrip, AFileLaidOutByHandIsReadTheSameOnceSaved)
{
    // Starfall with its layout undone: one line, single quotes, an entity for every apostrophe,
    // and a comment the studio shows nowhere but keeps.
    std::string text = ReadFile(Example("starfall") + "/game.xml");
    text = std::regex_replace(text, std::regex("\n *"), "");
    text = std::regex_replace(text, std::regex("'"), "&apos;");
    text = std::regex_replace(text, std::regex("value=\"([^\"&]*)\""), "value='$1'");
    text.insert(text.find("<Info>"), "<!-- kept as read -->");
    TempDirectory copy;
    const fs::path original = copy.Path() / "original";
    fs::copy(Example("starfall"), original, fs::copy_options::recursive);
    WriteFile((original / "game.xml").string(), text);
    const fs::path saved = copy.Path() / "saved";
    fs::copy(original, saved, fs::copy_options::recursive);

    Studio studio(saved);
    ASSERT_TRUE(studio.Save(false).value("saved", false));
    const std::string first = ReadFile((saved / "game.xml").string());
    EXPECT_NE(first, text);
    EXPECT_NE(first.find("<!-- kept as read -->"), std::string::npos);
    EXPECT_EQ(RunDumpAndPicture(saved, copy, "saved"), RunDumpAndPicture(original, copy, "original"));

    ASSERT_TRUE(Studio(saved).Save(false).value("saved", false));
    EXPECT_EQ(ReadFile((saved / "game.xml").string()), first) << "a second save changed the bytes";

    Studio again(saved);
    again.Apply("instances.set", {{"scene", 1}, {"changes", {{{"index", 0}, {"x", 123}}}}});
    ASSERT_TRUE(again.Save(false).value("saved", false));
    EXPECT_EQ(ChangedLines(first, ReadFile((saved / "game.xml").string())), 1);
}

TEST(StudioRoundTrip, ALatinOneFileStaysLatinOne)
{
    TempDirectory copy;
    fs::copy(Example("hello"), copy.Path() / "hello", fs::copy_options::recursive);
    Studio studio(copy.Path() / "hello");
    const json state = studio.Apply("game.set", {{"field", "name"}, {"value", "Été à Noël"}});
    EXPECT_EQ(state["document"]["game"]["name"], "Été à Noël");
    try
    {
        studio.Apply("game.set", {{"field", "name"}, {"value", "Ten € games"}});
        ADD_FAILURE() << "a character beyond Latin-1 was written";
    }
    catch (const EditError& refused)
    {
        EXPECT_EQ(refused.field, "value");
        EXPECT_NE(std::string(refused.what()).find("\"€\""), std::string::npos) << refused.what();
    }
    ASSERT_TRUE(studio.Save(false).value("saved", false));
    EXPECT_NE(ReadFile(copy / "hello/game.xml").find("<Nom value=\"\xC9t\xE9 \xE0 No\xEBl\" />"), std::string::npos);
}
} // namespace
