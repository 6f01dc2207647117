/*
 * Starts the player programs that sit beside the studio's own executable. FirstFramePicture runs
 * one on a temporary copy of the game holding the unsaved description, waits for it and returns
 * the picture it wrote. PlaySession runs one on the real folder and leaves it running until Stop,
 * another Start or its destruction. Both go through StartProgram, which only starts the child: the
 * caller owns the process id and must wait on it, or the ended child stays in the process table.
 */
#include "studio/Programs.h"

#include "studio/GameFolder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

extern char** environ;

namespace
{
// A run that takes longer than this is stuck.
constexpr auto pictureDeadline = std::chrono::seconds(60);

} // namespace

bool StartProgram(const std::string& program, std::vector<std::string> arguments, const std::string& output,
                  pid_t& child, std::string& error)
{
    // The program name goes in first, as argv[0]. The pointers are taken only afterwards, since an
    // insertion can move the strings, and they hold until the spawn because `arguments` is this
    // function's own copy.
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the order they were added, so output 1 is already the file when 2 is made
    // a copy of it. Both streams then share one file and one position.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The studio keeps Ctrl+C for its own watcher; the programs it starts get every signal.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    // posix_spawnp returns the error number instead of setting errno, which is why strerror gets
    // `failure`.
    const int failure = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        error = program + " could not be started: " + std::strerror(failure);
    return failure == 0;
}

namespace
{
// The child's exit code; -1 when it had to be ended at the deadline.
int WaitFor(pid_t child)
{
    const auto deadline = std::chrono::steady_clock::now() + pictureDeadline;
    int status = 0;
    // With WNOHANG, 0 means the child is still running. It is asked every 20 ms until the 60
    // seconds are over.
    while (waitpid(child, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(child, SIGKILL);
            // Collects the killed child, so it does not stay behind as a zombie.
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal has no exit code and gives -1 as well.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A private temporary folder, removed with this object.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "orvane-studio-XXXXXX").string();
        // mkdtemp fills in the X characters in place and creates the folder for this user alone.
        // On failure `path` stays empty, which FirstFramePicture checks.
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    fs::path path;
};

// The game's files, linked where the file system allows it and copied otherwise (the player
// packs no symbolic link), with the unsaved description in place of game.xml.
bool CopyGame(const GameFolder& folder, const std::string& description, const fs::path& copy)
{
    std::error_code failure;
    for (auto it = fs::recursive_directory_iterator(folder.Root(), failure);
         !failure && it != fs::recursive_directory_iterator(); it.increment(failure))
    {
        const fs::path relative = fs::relative(it->path(), folder.Root(), failure);
        // Only the first component is tested, so hidden entries at the top of the game are left
        // out, and a hidden directory there is not entered.
        if (relative.empty() || relative.begin()->string()[0] == '.')
        {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory(failure))
            fs::create_directories(copy / relative, failure);
        else if (it->is_regular_file(failure) && relative != "game.xml")
        {
            fs::create_hard_link(it->path(), copy / relative, failure);
            if (failure)
                fs::copy_file(it->path(), copy / relative, failure);
        }
        failure.clear();
    }
    std::ofstream file(copy / "game.xml", std::ios::binary);
    file << description;
    return static_cast<bool>(file);
}
} // namespace

fs::path ProgramBeside(const std::string& name)
{
    std::error_code failure;
    // If the link cannot be read, the result is the bare name, which posix_spawnp then looks up in
    // PATH.
    const fs::path self = fs::read_symlink("/proc/self/exe", failure);
    return self.parent_path() / name;
}

bool FirstFramePicture(const GameFolder& folder, const std::string& description, const std::string& scene,
                       bool firstScene, std::string& png, std::string& error)
{
    // Removed on return, which is why the child must have ended by then: it reads the game there
    // and writes its picture and output there.
    const TemporaryFolder temporary;
    const fs::path game = temporary.path / "game";
    std::error_code failure;
    if (temporary.path.empty() || !fs::create_directory(game, failure) || !CopyGame(folder, description, game))
    {
        error = "no temporary copy of the game could be made";
        return false;
    }
    const fs::path picture = temporary.path / "first-frame.png";
    std::vector<std::string> arguments = {game.string(), "--frames", "1", "--shot", "0:" + picture.string()};
    if (!firstScene)
        arguments.insert(arguments.end(), {"--scene", scene});
    pid_t child = 0;
    const fs::path output = temporary.path / "output.txt";
    if (!StartProgram(ProgramBeside("orvane-run").string(), arguments, output.string(), child, error))
        return false;
    const int code = WaitFor(child);
    // Both are needed: a clean exit code and a picture that exists. The message carries at most
    // 2000 bytes of the program's output.
    if (code != 0 || !fs::is_regular_file(picture, failure))
    {
        error = "orvane-run ended with code " + std::to_string(code) + ": " + ReadAll(output).substr(0, 2000);
        return false;
    }
    png = ReadAll(picture);
    return true;
}

PlaySession::~PlaySession()
{
    Stop();
}

void PlaySession::Stop()
{
    // This waitpid also collects a player that has already ended by itself. The test on `child`
    // matters because 0 would address the studio's whole process group.
    if (child > 0 && waitpid(child, nullptr, WNOHANG) == 0)
    {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    // Cleared so that a second Stop cannot signal another process that was given the same id.
    child = 0;
}

bool PlaySession::Start(const GameFolder& folder, const std::string& scene, bool firstScene, bool debug,
                        std::string& error)
{
    // The previous player is ended first, so a session never has two running, and `child` is free
    // to take the new id.
    Stop();
    std::vector<std::string> arguments = {"--watch"};
    if (debug)
        arguments.push_back("--debug");
    if (!firstScene)
        arguments.insert(arguments.end(), {"--scene", scene});
    arguments.push_back(folder.Root().string());
    return StartProgram(ProgramBeside("orvane").string(), arguments, "/dev/null", child, error);
}
