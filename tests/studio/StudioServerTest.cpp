// The studio's server lets only its own page in: every request under /api/ carries the token in
// a header, every Host is this server's, and the game's files are reached only inside its folder.

#include "player/TestFiles.h"
#include "studio/Server.h"
#include "studio/Studio.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace
{
// Each test gets its own copy of the hello example, a page folder and a file just outside the
// game, with a real server answering on a thread. The outside file exists, so a refused request
// for it is refused because of where it lies and not because it is missing.
class StudioServerSecurity : public testing::Test
{
protected:
    StudioServerSecurity()
    {
        fs::copy(std::string(ORVANE_SOURCE_DIR) + "/examples/hello", copy.Path() / "game", fs::copy_options::recursive);
        fs::create_directory(copy.Path() / "page");
        WriteFile(copy / "page/index.html", "<html>studio</html>");
        WriteFile(copy / "secret.txt", "outside the game");
        studio = std::make_unique<Studio>(copy.Path() / "game");
        server = std::make_unique<StudioServer>(*studio, ServerSettings{copy.Path() / "page", token, {}});
        // Bind comes before the thread starts, so the port is already known when a test builds its
        // Host header or connects.
        port = server->Bind();
        serving = std::thread([this] { server->Serve(); });
    }
    // Serve runs until Stop, so Stop must come before join or the join would wait forever. The
    // join must happen here, because destroying a std::thread that is still joinable ends the
    // program.
    ~StudioServerSecurity() override
    {
        server->Stop();
        serving.join();
    }

    // The headers of a well-behaved request: the right token, and this server's address as Host
    // unless the test passes another. An explicit Host replaces the one httplib would fill in
    // itself.
    httplib::Headers Headers(const std::string& host = "") const
    {
        return {{"Host", host.empty() ? "127.0.0.1:" + std::to_string(port) : host}, {"X-Orvane-Token", token}};
    }

    // Gives the HTTP status, or -1 when no answer came at all, which matches no expected status
    // and so fails the comparison.
    int Get(const std::string& path, const httplib::Headers& headers)
    {
        httplib::Client client("127.0.0.1", port);
        const auto result = client.Get(path.c_str(), headers);
        return result ? result->status : -1;
    }

    // Members are destroyed from last to first, so the server goes before the studio it was built
    // on, and the folder goes after both.
    TempDirectory copy;
    const std::string token = NewToken();
    std::unique_ptr<Studio> studio;
    std::unique_ptr<StudioServer> server;
    int port = 0;
    std::thread serving;
};

TEST_F(StudioServerSecurity, OnlyTheTokenInAHeaderAndThisHostAreLetIn)
{
    ASSERT_GT(port, 0);
    const std::string self = "127.0.0.1:" + std::to_string(port);
    // Each row changes one thing from a request that is let in, so its status shows which rule
    // decided. The wrong token has the length of the real one, so it cannot be refused on length
    // alone. "sub/../../secret.txt" goes down one folder and up two, ending beside the game where
    // the file does exist.
    const struct
    {
        const char* what;
        std::string path;
        httplib::Headers headers;
        int status;
    } cases[] = {
        {"the state with the token", "/api/state", Headers(), 200},
        {"localhost by name", "/api/state", Headers("localhost:" + std::to_string(port)), 200},
        {"no token", "/api/state", {{"Host", self}}, 403},
        {"a wrong token", "/api/state", {{"Host", self}, {"X-Orvane-Token", std::string(token.size(), '0')}}, 403},
        {"the token in a cookie", "/api/state", {{"Host", self}, {"Cookie", "X-Orvane-Token=" + token}}, 403},
        {"a rebound name", "/api/state", Headers("attacker.example:" + std::to_string(port)), 403},
        {"another port", "/api/state", Headers("127.0.0.1:1"), 403},
        {"the page without a token", "/index.html", {{"Host", self}}, 200},
        {"the page from a rebound name", "/index.html", {{"Host", "attacker.example"}}, 403},
        {"a file of the game", "/api/file?path=ball.png", Headers(), 200},
        {"a file that is not there", "/api/file?path=none.png", Headers(), 404},
        {"a way out by ..", "/api/file?path=../secret.txt", Headers(), 403},
        {"a way out by .. inside", "/api/file?path=sub/../../secret.txt", Headers(), 403},
        {"an absolute path", "/api/file?path=" + (copy.Path() / "secret.txt").string(), Headers(), 403},
    };
    for (const auto& request : cases)
        EXPECT_EQ(Get(request.path, request.headers), request.status) << request.what;
}

// These paths hold no ".." and are not absolute, so looking at their text is not enough to refuse
// them: the links have to be followed to see where they end.
TEST_F(StudioServerSecurity, ALinkOutOfTheFolderLeadsNowhere)
{
    fs::create_symlink(copy.Path() / "secret.txt", copy.Path() / "game/link.png");
    fs::create_directory_symlink(copy.Path(), copy.Path() / "game/up");
    EXPECT_EQ(Get("/api/file?path=link.png", Headers()), 403);
    EXPECT_EQ(Get("/api/file?path=up/secret.txt", Headers()), 403);
    httplib::Client client("127.0.0.1", port);
    // Through the link this name would land beside the game folder. The body is a real picture, so
    // the 403 comes from the place and not from the format.
    const auto written = client.Post("/api/import?name=up/planted.png&kind=image", Headers(),
                                     ReadFile(copy / "game/ball.png"), "application/octet-stream");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->status, 403);
    EXPECT_FALSE(fs::exists(copy.Path() / "planted.png"));
}

TEST_F(StudioServerSecurity, ImportsAreBoundedAndInAFormatThePlayerReads)
{
    httplib::Client client("127.0.0.1", port);
    const std::string picture = ReadFile(copy / "game/ball.png");
    // The body begins as a valid picture and exceeds the limit by exactly that picture's size, so
    // only its length can be the reason for the 413.
    const auto huge = client.Post("/api/import?name=huge.png&kind=image", Headers(),
                                  picture + std::string(GameFolder::maxImportBytes, '\0'), "application/octet-stream");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    // The name ends in .png but the bytes are text: the content decides, not the extension.
    const auto text = client.Post("/api/import?name=notes.png&kind=image", Headers(), "just text", "text/plain");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->status, 400);
    // ball.png is already in the game, so the import is stored under a numbered name and the
    // answer tells the page which one.
    const auto taken = client.Post("/api/import?name=ball.png&kind=image", Headers(), picture, "image/png");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status, 200);
    EXPECT_NE(taken->body.find("\"name\":\"ball-2.png\""), std::string::npos) << taken->body;
    EXPECT_EQ(ReadFile(copy / "game/ball-2.png"), picture);
    EXPECT_FALSE(fs::exists(copy.Path() / "game/huge.png"));
    EXPECT_FALSE(fs::exists(copy.Path() / "game/notes.png"));
}

TEST(StudioDisk, AChangeOnDiskIsOfferedAsAReloadAndNeverOverwrittenSilently)
{
    TempDirectory copy;
    fs::copy(std::string(ORVANE_SOURCE_DIR) + "/examples/hello", copy.Path() / "game", fs::copy_options::recursive);
    Studio studio(copy.Path() / "game");
    studio.Apply("game.set", {{"field", "author"}, {"value", "Studio"}});
    // The added comment changes the bytes on disk but none of the game's values, so after the
    // reload the author is the example's own.
    const std::string edited = ReadFile(copy / "game/game.xml") + "<!-- edited elsewhere -->\n";
    WriteFile(copy / "game/game.xml", edited);
    EXPECT_TRUE(studio.Status()["changedOnDisk"]);
    // Without forcing, the save reports a conflict and leaves the file edited elsewhere exactly as
    // it was.
    EXPECT_TRUE(studio.Save(false).value("conflict", false));
    EXPECT_EQ(ReadFile(copy / "game/game.xml"), edited);

    const nlohmann::json reloaded = studio.Reload();
    EXPECT_FALSE(reloaded["changedOnDisk"]);
    EXPECT_FALSE(reloaded["unsaved"]);
    EXPECT_EQ(reloaded["document"]["game"]["author"], "Orvane");
    // The author's version is one undo away.
    EXPECT_EQ(studio.Undo()["document"]["game"]["author"], "Studio");
    EXPECT_TRUE(studio.Save(true).value("saved", false));
    EXPECT_NE(ReadFile(copy / "game/game.xml").find("<Auteur value=\"Studio\" />"), std::string::npos);
}
} // namespace
