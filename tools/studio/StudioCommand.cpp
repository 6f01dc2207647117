/*
 * Runs the studio from start to exit: it reads the command line, binds the server, prints the
 * page's address, then serves on the main thread while a second thread waits for signals. Either
 * side can end the run: the watcher stops the server on a signal, and when serving ends for
 * another reason the shared flag `serving` ends the watcher. The exit code is 2 for a bad command
 * line, 1 when no port is bound, and 0 otherwise.
 */
#include "studio/StudioCommand.h"

#include "common/CommandLine.h"
#include "common/ToolCommand.h"
#include "studio/Programs.h"
#include "studio/Server.h"
#include "studio/Studio.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace
{
struct StudioOptions
{
    bool noBrowser = false;
    bool help = false;
};

std::vector<CommandOption> OptionTable(StudioOptions& options)
{
    return {
        {"--no-browser", nullptr, nullptr, "do not open the desktop's browser", SetsFlag(options.noBrowser)},
        {"--help", "-h", nullptr, "print this help", SetsFlag(options.help)},
    };
}

void PrintUsage(std::ostream& out)
{
    // These options are never read: the table needs some to point at, and sharing it with the
    // parser keeps the help in step with what is accepted.
    StudioOptions options;
    out << "Usage: orvane-studio [FOLDER] [--no-browser]\n"
           "Edits the game of FOLDER (the current folder by default; a folder without game.xml becomes a\n"
           "new game) in the browser, at the address printed on the first line.\n\n";
    PrintOptionLines(out, OptionTable(options));
}

// The desktop's browser, given the address as its only argument; nothing waits for it.
void OpenBrowser(const std::string& address)
{
    pid_t child = 0;
    std::string error;
    StartProgram("xdg-open", {address}, "/dev/null", child, error);
}

// Ctrl+C and SIGTERM stop the server; with unsaved work, Ctrl+C warns first and a second one
// within a few seconds quits. Returns once the server stopped, for whatever reason.
void WatchSignals(const sigset_t& signals, Studio& studio, StudioServer& server, const std::atomic<bool>& serving,
                  std::ostream& err)
{
    auto warned = std::chrono::steady_clock::time_point();
    const timespec pause = {0, 100'000'000};
    while (serving)
    {
        // The wait gives up after 100 ms so that `serving` is looked at again; without the
        // timeout, a stop from the page would leave the join in RunStudio waiting for a signal. A
        // negative result is a timeout or an interruption.
        const int received = sigtimedwait(&signals, nullptr, &pause);
        if (received < 0)
            continue;
        const auto now = std::chrono::steady_clock::now();
        // SIGTERM skips the warning. With unsaved work, a Ctrl+C at 10 s that warns lets one at 13
        // s quit, while one at 16 s is 6 s later and warns again.
        if (received == SIGINT && studio.Unsaved() && now - warned > std::chrono::seconds(5))
        {
            warned = now;
            err << "orvane-studio: the game has unsaved changes: save them in the page, or press Ctrl+C "
                   "again within 5 seconds to quit without saving"
                << std::endl;
            continue;
        }
        server.Stop();
        return;
    }
}
} // namespace

int RunStudio(const std::vector<std::string>& arguments, const std::filesystem::path& page, std::ostream& out,
              std::ostream& err)
{
    if (AnswerHelpOrVersion(arguments, "orvane-studio", PrintUsage, out))
        return 0;
    StudioOptions options;
    std::vector<std::string> folders;
    std::string error;
    if (!ReadCommandLine(arguments, OptionTable(options), folders, error) || folders.size() > 1)
    {
        err << "orvane-studio: " << (error.empty() ? "one game folder at a time" : error) << "\n";
        PrintUsage(err);
        return 2;
    }
    // Blocked before any thread starts, so that only the watcher below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    Studio studio(folders.empty() ? std::filesystem::current_path() : std::filesystem::path(folders[0]));
    const std::string token = NewToken();
    // The callback is built before the server it must stop exists, so it captures this pointer by
    // reference; it is filled in before Bind and Serve.
    StudioServer* running = nullptr;
    StudioServer server(studio, {page, token, [&running] { running->Stop(); }});
    running = &server;
    const int port = server.Bind();
    if (port == 0)
    {
        err << "orvane-studio: no port of 127.0.0.1 could be had\n";
        return 1;
    }
    // The token follows the "#", a part of the address that browsers keep to themselves and don't
    // send in the request.
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/#" + token;
    out << "Orvane Studio: " << address << std::endl;
    if (!options.noBrowser)
        OpenBrowser(address);
    std::atomic<bool> serving = true;
    std::thread watcher([&] { WatchSignals(signals, studio, server, serving, err); });
    server.Serve();
    serving = false;
    watcher.join();
    return 0;
}
