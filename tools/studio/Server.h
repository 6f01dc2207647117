#ifndef ORVANE_STUDIO_SERVER_H
#define ORVANE_STUDIO_SERVER_H

// The studio's HTTP server, on 127.0.0.1 only. The page's own files load freely; every request
// under /api/ carries the run's secret token in the header X-Orvane-Token (a header, so that
// another site cannot make the browser send it), and every request names this server in its
// Host header (127.0.0.1:PORT or localhost:PORT), so that a name rebound to this machine reaches
// nothing.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class Studio;

struct ServerSettings
{
    std::filesystem::path page;   // the built page: index.html and its assets
    std::string token;            // the run's secret
    std::function<void()> onQuit; // the page asked to quit
};

class StudioServer
{
public:
    StudioServer(Studio& studio, ServerSettings settings);
    ~StudioServer();
    StudioServer(const StudioServer&) = delete;
    StudioServer& operator=(const StudioServer&) = delete;

    // Binds a free port of 127.0.0.1; 0 when none could be had.
    int Bind();
    // Serves until Stop, from another thread or a handler.
    void Serve();
    void Stop();

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation;
};

// A fresh random secret: 32 bytes from the system's random source, in hexadecimal.
std::string NewToken();

#endif
