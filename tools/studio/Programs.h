#ifndef ORVANE_STUDIO_PROGRAMS_H
#define ORVANE_STUDIO_PROGRAMS_H

// The player's programs that the studio starts: orvane-run for the first frame's picture, the
// launcher for Play. Both are found beside the studio's own binary, installed or in the build
// tree, and started without a shell.

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

class GameFolder;

std::filesystem::path ProgramBeside(const std::string& name);

// Starts the program (looked for on the PATH unless the name holds a "/") with the arguments, no
// input, its output and errors into the file `output`; false with the reason.
bool StartProgram(const std::string& program, std::vector<std::string> arguments, const std::string& output,
                  pid_t& child, std::string& error);

// The first frame of the scene as orvane-run draws it, played from a copy of the folder that holds
// the unsaved description: the PNG's bytes, or false with the reason.
bool FirstFramePicture(const GameFolder& folder, const std::string& description, const std::string& scene,
                       bool firstScene, std::string& png, std::string& error);

// The game being played from the studio; starting another one ends it.
class PlaySession
{
public:
    PlaySession() = default;
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;
    ~PlaySession();

    // orvane --watch [--debug] [--scene NAME] FOLDER, not waited for.
    bool Start(const GameFolder& folder, const std::string& scene, bool firstScene, bool debug, std::string& error);
    void Stop();

private:
    pid_t child = 0;
};

#endif
