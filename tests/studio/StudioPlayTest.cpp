// Play: the launcher plays the saved game from the scene being edited, watching the folder, so
// that a save from the studio reloads it.

#include "e2e/ScreenWindows.h"
#include "player/TestFiles.h"
#include "studio/Server.h"
#include "studio/Studio.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace
{
TEST(StudioPlay, PlayStartsAtTheSceneBeingEditedAndASaveReloadsIt)
{
    TempDirectory root;
    fs::copy(std::string(ORVANE_SOURCE_DIR) + "/examples/starfall", root.Path() / "game", fs::copy_options::recursive);
    // The launcher keeps the game's home under the data folder, here the test's own.
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string previous = data ? data : "";
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

    Studio studio(root.Path() / "game");
    const std::string token = NewToken();
    StudioServer server(studio, {root.Path(), token, {}});
    const int port = server.Bind();
    std::thread serving([&] { server.Serve(); });
    httplib::Client client("127.0.0.1", port);
    const httplib::Headers headers = {{"X-Orvane-Token", token}};

    // The window keeps the first scene's title: changed but not saved, Play shows the saved one.
    const std::string retitle =
        R"({"name": "scene.set", "arguments": {"scene": 0, "title": "Played from the studio"}})";
    ASSERT_EQ(client.Post("/api/action", headers, retitle, "application/json")->status, 200);
    ASSERT_EQ(client.Post("/api/play", headers, R"({"scene": 1})", "application/json")->status, 200);
    const std::string window = ShownWindow("Starfall");
    EXPECT_FALSE(window.empty());
    // The second scene, "Jeu", placed its basket first: the run started there, not at the title.
    const std::string log = root / "data/orvane/Starfall/last-run.log";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadFile(log).find("Positionnement") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        usleep(20000);
    const std::string placed = ReadFile(log);
    ASSERT_NE(placed.find("Positionnement"), std::string::npos) << placed;
    EXPECT_EQ(placed.find("Positionnement"), placed.find("Positionnement de l'objet : Panier")) << placed;

    ASSERT_EQ(client.Post("/api/save", headers, "{}", "application/json")->status, 200);
    EXPECT_EQ(ShownWindow("Played from the studio", 20), window) << "the save reloads the game in its window";

    server.Stop();
    serving.join();
    if (data)
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
} // namespace
