#include "e2e/HelloGame.h"
#include "e2e/Process.h"
#include "package/Packager.h"
#include "player/TestFiles.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// The value of a key of the desktop entry, empty when it has none.
std::string EntryValue(const std::string& entry, const std::string& key)
{
    std::istringstream lines(entry);
    // A match at position 0 means the key must begin the line: "Exec" finds "Exec=orvane" but not
    // "TryExec=orvane". The first such line wins.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return "";
}

// What the desktop's file-type database, with these shared folders, says a file is.
std::string ContentType(const fs::path& share, const std::string& file)
{
    // The variable replaces the system's shared folders for this one command, so a type installed
    // there does not answer for the prefix. Errors join the output, so callers search the text for
    // the type instead of comparing it whole.
    return CommandOutput("XDG_DATA_DIRS='" + share.string() + "' gio info -a standard::content-type '" + file +
                         "' 2>&1");
}

// The build tree installed into a prefix of its own, as `cmake --install build --prefix DIR` does.
class InstallTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        prefix = new TempDirectory;
        // The install's own output is dropped and && lets echo run only on exit code 0, so the
        // whole text equals "installed" exactly when the install succeeded.
        installed = CommandOutput("cmake --install '" ORVANE_BINARY_DIR "' --prefix '" + prefix->Path().string() +
                                  "' >/dev/null 2>&1 && echo installed") == "installed\n";
    }
    static void TearDownTestSuite() { delete prefix; }

    // A fatal failure here keeps the test body from running, so a failed install is reported as
    // such and not as missing files.
    void SetUp() override { ASSERT_TRUE(installed); }

    static fs::path Share() { return prefix->Path() / "share"; }

    static TempDirectory* prefix;
    static bool installed;
};

TempDirectory* InstallTest::prefix = nullptr;
bool InstallTest::installed = false;

TEST_F(InstallTest, DesktopEntryIsValidAndOpensPackages)
{
    const fs::path entry = Share() / "applications/orvane.desktop";
    // The exit code is printed after any messages, so "0" alone demands success without a single
    // hint or warning.
    EXPECT_EQ(CommandOutput("desktop-file-validate '" + entry.string() + "' 2>&1; echo $?"), "0\n");
    const std::string text = ReadFile(entry);
    EXPECT_EQ(EntryValue(text, "MimeType"), "application/x-orvane-package;");
    EXPECT_EQ(EntryValue(text, "Icon"), "orvane");
    EXPECT_TRUE(fs::exists(Share() / "icons/hicolor/scalable/apps/orvane.svg"));
    EXPECT_TRUE(fs::exists(Share() / "icons/hicolor/scalable/mimetypes/application-x-orvane-package.svg"));
}

TEST_F(InstallTest, PackagesAreKnownByTheirNameAndByTheirLeadingBytes)
{
    TempDirectory games;
    WriteHelloFolder(games / "hello", ReadFile(hello + "/game.xml"));
    std::string error;
    ASSERT_TRUE(PackGame(games / "hello", games / "hello.eov", error)) << error;
    // Same bytes under a name that tells nothing: only the content can identify this copy.
    fs::copy_file(games / "hello.eov", games / "renamed.bin");

    EXPECT_NE(ContentType(Share(), games / "hello.eov").find("application/x-orvane-package"), std::string::npos);
    EXPECT_NE(ContentType(Share(), games / "renamed.bin").find("application/x-orvane-package"), std::string::npos);
}

// What a file manager does on opening a package: the entry's command, with %f made the file.
TEST_F(InstallTest, OpeningAPackageFromTheDesktopPlaysIt)
{
    TempDirectory games;
    const std::string saveAndQuit =
        "<Events>" +
        StandardEvent(InstructionXml("Condition", "DepartScene", {}),
                      InstructionXml("Action", "EcrireFichierExp", {"sauvegarde.xml", "Hello/Best", "7"}) +
                          InstructionXml("Action", "Quit", {})) +
        "</Events>";
    WriteHelloFolder(games / "hello", HelloWithEvents(saveAndQuit));
    std::string error;
    // A file whose name starts like an option is still the file.
    ASSERT_TRUE(PackGame(games / "hello", games / "-x.eov", error)) << error;

    std::string command = EntryValue(ReadFile(Share() / "applications/orvane.desktop"), "Exec");
    ASSERT_EQ(command.rfind("orvane ", 0), 0u) << command;
    command.replace(command.find("%f"), 2, "-x.eov");
    const std::string environment =
        "XDG_DATA_HOME='" + games / "data" + "' PATH='" + (prefix->Path() / "bin").string() + ":/usr/bin:/bin' ";
    EXPECT_EQ(
        CommandOutput("cd '" + games.Path().string() + "' && " + environment + command + " >/dev/null 2>&1; echo $?"),
        "0\n");

    const std::string home = CommandOutput(environment + "orvane --where -- '" + games / "-x.eov" + "'");
    EXPECT_NE(ReadFile(home.substr(0, home.find('\n')) + "/sauvegarde.xml").find("<Best value=\"7.000000\" />"),
              std::string::npos);
}

// The installed studio finds its page and the player's programs beside it.
TEST_F(InstallTest, TheInstalledStudioServesItsPageAndDrawsAFirstFrame)
{
    TempDirectory games;
    WriteHelloFolder(games / "hello", HelloWithEvents("<Events />"));
    const std::string command = "echo $$; exec '" + (prefix->Path() / "bin/orvane-studio").string() +
                                "' --no-browser '" + games / "hello" + "' 2>/dev/null";
    std::FILE* output = popen(command.c_str(), "r");
    char pid[32] = "", address[256] = "";
    ASSERT_TRUE(std::fgets(pid, sizeof pid, output) && std::fgets(address, sizeof address, output));
    const std::string line = address;
    const std::size_t colon = line.find(':', line.find("127.0.0.1"));
    ASSERT_NE(colon, std::string::npos) << line;
    const int port = std::stoi(line.substr(colon + 1));
    const std::string token = line.substr(line.find('#') + 1, 64);
    httplib::Client client("127.0.0.1", port);
    const httplib::Headers headers = {{"X-Orvane-Token", token}};
    const auto page = client.Get("/");
    const auto frame = client.Post("/api/first-frame", headers, "{\"scene\": 0}", "application/json");
    kill(std::stoi(pid), SIGTERM);
    pclose(output);
    ASSERT_TRUE(page && frame);
    EXPECT_NE(page->body.find("<title>Orvane Studio</title>"), std::string::npos);
    EXPECT_EQ(frame->status, 200) << frame->body;
    EXPECT_EQ(frame->body.substr(1, 3), "PNG");
}
} // namespace

// `scripts/play` builds the target orvane-programs and nothing more; installing right after must
// work. A build tree of its own, made from the sources, builds that target alone and installs every
// program.
TEST(InstallBuild, TheProgramsScriptsPlayBuildsAreAllAnInstallNeeds)
{
    EXPECT_NE(ReadFile(std::string(ORVANE_SOURCE_DIR) + "/scripts/play")
                  .find("setup\" --play RelWithDebInfo orvane-programs\n"),
              std::string::npos);
    TempDirectory work;
    const std::string tree = work / "build", prefix = work / "prefix";
    // Built with the flags scripts/test builds with, so that the compiler cache holds what the
    // suite's own build compiled.
    const std::string steps = "cmake -S '" ORVANE_SOURCE_DIR "' -B '" + tree +
                              "' -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_WERROR=ON -DORVANE_BENCH=OFF && "
                              "cmake --build '" +
                              tree + "' -j 4 --target orvane-programs && cmake --install '" + tree + "' --prefix '" +
                              prefix + "'";
    const std::string said = CommandOutput("(" + steps + ") >'" + work / "log" + "' 2>&1; echo $?");
    ASSERT_EQ(said, "0\n") << ReadFile(work / "log");
    for (const char* program :
         {"orvane", "orvane-player", "orvane-pack", "orvane-check", "orvane-run", "orvane-studio"})
        EXPECT_TRUE(fs::exists(fs::path(prefix) / "bin" / program)) << program;
    EXPECT_TRUE(fs::exists(fs::path(prefix) / "share/orvane/studio/index.html"));
    EXPECT_EQ(CommandOutput("'" + prefix + "/bin/orvane-check' --version"), "orvane-check 1.0.3143.15783\n");
}
