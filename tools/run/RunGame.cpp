#include "run/RunGame.h"

#include "diagnostics/Latin1.h"
#include "instructions/AllInstructions.h"
#include "launcher/GameHome.h"
#include "launcher/StartScene.h"
#include "package/FileWriting.h"
#include "package/GamePackage.h"
#include "package/Packager.h"
#include "package/RessourcesLoader.h"
#include "player/GameRunner.h"
#include "player/GameWindow.h"
#include "player/LoadedGame.h"
#include "player/SceneLoop.h"
#include "replay/InputScript.h"
#include "replay/RunDump.h"
#include "run/OffscreenWindow.h"
#include "run/RunOptions.h"
#include "run/RunSaves.h"
#include "run/ScriptPlayback.h"
#include "run/StopSignals.h"
#include "run/VirtualDisplay.h"
#include "runtime/LocalTime.h"
#include "runtime/Random.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <ostream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
void Complain(std::ostream& err, const std::string& message)
{
    err << "orvane-run: " << message << "\n";
}

int Fail(std::ostream& err, const std::string& message)
{
    Complain(err, message);
    return runFailedCode;
}

// A fresh folder made the working directory; the previous one is back, and the folder gone with
// what it holds, when this goes.
class WorkFolder
{
public:
    bool Enter(std::string& error)
    {
        std::error_code failure;
        previous = fs::current_path(failure);
        std::string pattern = (fs::temp_directory_path(failure) / "orvane-run-XXXXXX").string();
        // mkdtemp writes the name it made over the X's in `pattern`. `path` takes that name only
        // once every step has succeeded, and the destructor does nothing while `path` is empty.
        if (failure || !::mkdtemp(pattern.data()) || ::chdir(pattern.c_str()) != 0)
        {
            error = "cannot make a working folder in " + fs::temp_directory_path(failure).string() + ": " +
                    std::strerror(errno);
            return false;
        }
        path = pattern;
        return true;
    }
    ~WorkFolder()
    {
        if (path.empty())
            return;
        std::error_code failure;
        // Leave the folder first, then remove it, so that the process does not stand in a deleted
        // directory. Failures land in `failure` instead of being thrown from a destructor.
        fs::current_path(previous, failure);
        fs::remove_all(path, failure);
    }
    const std::string& Path() const { return path; }

private:
    fs::path previous;
    std::string path;
};

// The files the run writes, named from where it was started.
RunOptions WithAbsolutePaths(RunOptions options)
{
    const auto absolute = [](std::string& path)
    {
        if (!path.empty())
            path = fs::absolute(path).string();
    };
    absolute(options.inputFile);
    absolute(options.dumpFile);
    absolute(options.savesFolder);
    absolute(options.keptSavesFolder);
    for (ShotRequest& shot : options.shots)
        absolute(shot.file);
    return options;
}

bool HasErrors(const GameRunner& runner)
{
    // Scenes that have ended keep their errors apart from the current scene's, so both places
    // count.
    return !runner.EndedScenesErrors().empty() || !runner.CurrentScene().errors.errorMessages.empty();
}

// The frames played and what the run writes of them.
class HeadlessPlay
{
public:
    HeadlessPlay(const RunOptions& options, OffscreenWindow& window, ScriptPlayback& playback, std::ostream& err)
        : options(options), window(window), playback(playback), err(err)
    {
    }

    int Play(GameRunner& runner, int firstScene)
    {
        runner.SetDialogs(&dialogs);
        SetGameLocalTime([this] { return playback.Date(elapsed); });
        LoadFirstScene(runner, firstScene);
        const int code = PlayScenes(runner, {[&] { return BeforeFrame(runner); }, [&] { AfterFrame(); }});
        SetGameLocalTime(nullptr);
        // What can still be written is, after the memory ran out too; the run then ends as the
        // player does.
        const bool outOfMemory = code == outOfMemoryExitCode;
        if (outOfMemory)
            reserve.reset();
        for (const ShotRequest& shot : options.shots)
            if (shot.frame >= frame)
                Unwritten("frame " + std::to_string(shot.frame) + " was not played" +
                          (outOfMemory ? " (the memory ran out)" : "") + ": " + shot.file + " is not written");
        std::string error;
        if (!options.dumpFile.empty() && !WriteRunDumpFile(options.dumpFile, runner, frame, error))
            Unwritten(error);
        if (outOfMemory)
            return outOfMemoryExitCode;
        if (!written)
            return runFailedCode;
        if (code != 0)
            return code;
        if (boundReached)
            return runBoundReachedCode;
        return options.failOnError && HasErrors(runner) ? runReportedErrorsCode : 0;
    }

private:
    bool BeforeFrame(GameRunner& runner)
    {
        if ((options.frames && frame >= *options.frames) || playback.EndsBefore(frame) || StopSignalCaught())
        {
            runner.SetRunning(false);
            return false;
        }
        if (AtBound())
        {
            boundReached = true;
            Complain(err, BoundReached());
            runner.SetRunning(false);
            return false;
        }
        const float duration = playback.StartFrame(frame, window, dialogs);
        runner.CurrentScene().frameClock.SetFixedFrameDuration(duration);
        elapsed += duration;
        return true;
    }

    // A game that never ends stops at the bound: --max-frames, or without it (and without --frames,
    // which says how long the run lasts) an hour of game time.
    bool AtBound() const
    {
        if (options.maxFrames)
            return frame >= *options.maxFrames;
        return !options.frames && (elapsed >= defaultBoundSeconds || frame >= defaultBoundFrames);
    }

    std::string BoundReached() const
    {
        const std::string played = std::to_string(frame) + " frames";
        if (options.maxFrames)
            return "the game had not ended after " + played + " (--max-frames): the run stops, with code 4";
        return "the game had not ended after an hour of game time (" + played +
               "): the run stops, with code 4; --frames N plays N frames, --max-frames N stops after N";
    }

    void Unwritten(const std::string& reason)
    {
        Complain(err, reason);
        written = false;
    }

    void AfterFrame()
    {
        // `frame` still names the frame just played and moves on only after the loop. A failed
        // shot does not keep the others of that frame from being saved.
        for (const ShotRequest& shot : options.shots)
            if (shot.frame == frame && !window.Picture().saveToFile(shot.file))
                Unwritten(shot.file + ": the picture cannot be written");
        ++frame;
    }

    const RunOptions& options;
    OffscreenWindow& window;
    ScriptPlayback& playback;
    std::ostream& err;
    ScriptedDialogs dialogs;
    std::uint64_t frame = 0;
    double elapsed = 0;
    bool written = true;
    bool boundReached = false;
    // Address space held back while the game plays (never touched, so it costs no memory), given
    // back when the memory ran out: the dump of a scene that filled the memory needs some of its own.
    std::unique_ptr<char[]> reserve{new char[std::size_t(128) << 20]};
};

// The scene of that name (Latin-1), the first one when none is named; -1 when the game has none of
// that name.
int FirstScene(const Game& game, const std::optional<std::string>& name)
{
    return name ? FindScene(SceneNames(game), *name) : 0;
}

// The files the script says the run starts with, in its working folder.
bool WriteStartFiles(const std::vector<StartFile>& files, std::string& error)
{
    for (const StartFile& file : files)
    {
        if (file.name == packageFileName)
        {
            error = file.name + ": a script's file cannot take the place of the game's package";
            return false;
        }
        std::error_code failure;
        const fs::path path(file.name);
        if (path.has_parent_path())
            fs::create_directories(path.parent_path(), failure);
        if (failure ||
            !ReplaceFile(file.name, [&](int fd) { return WriteAll(fd, file.bytes.data(), file.bytes.size()); }))
        {
            error = file.name + ": the script's file cannot be written in the run's folder: " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// What the package does not hold is found in the media folder, beside the game, as the player
// would find it there.
int PlayPackage(const std::string& package, const std::string& mediaFolder, const RunOptions& options,
                const std::optional<std::string>& scene, ScriptPlayback& playback, std::ostream& err)
{
    const std::unique_ptr<LoadedGame> loaded = ReadGameFrom(package, mediaFolder);
    if (!loaded)
        return Fail(err, options.game + ": no game can be read from it");
    const int firstScene = FirstScene(loaded->game, scene);
    if (firstScene < 0)
        return Fail(err, NoSuchScene(options.game, SceneNames(loaded->game), *scene));
    OffscreenWindow window;
    if (!window.Create(GameWindowSize(loaded->game)))
        return Fail(err, "cannot make a picture of the game's size");
    GameRunner runner(window, loaded->game, loaded->images, loaded->media, GetInstructionTable());
    return HeadlessPlay(options, window, playback, err).Play(runner, firstScene);
}

int RunWithinMemory(const RunOptions& givenOptions, std::ostream& err)
{
    const RunOptions options = WithAbsolutePaths(givenOptions);
    std::string error;
    InputScript script;
    if (!options.inputFile.empty() && !ReadInputScriptFile(givenOptions.inputFile, script, error))
    {
        err << error << "\n";
        return runFailedCode;
    }
    GameLocation location;
    VirtualDisplay display;
    WorkFolder folder;
    if (!LocateGame(options.game, location, error) || !display.Open(error) || !folder.Enter(error))
        return Fail(err, error);
    if (!options.savesFolder.empty() && !SeedSaves(options.savesFolder, error))
        return Fail(err, error);
    std::string package = location.path;
    if (location.isFolder)
    {
        package = folder.Path() + "/" + packageFileName;
        if (!PackGame(location.path, package, error))
            return Fail(err, error);
    }
    // Nothing is heard: the run goes faster than the sounds would.
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    SeedRandom(options.seed.value_or(script.seed.value_or(defaultSeed)));
    if (!WriteStartFiles(script.files, error))
        return Fail(err, error);
    ScriptPlayback playback(std::move(script.events),
                            options.frameTime.value_or(script.frameTime.value_or(defaultFrameTime)),
                            script.startTime.value_or(defaultStartTime));
    const std::optional<std::string> scene = options.scene.empty() ? script.scene : Utf8TextToLatin1(options.scene);
    const int code = PlayPackage(package, GameFolderOf(location), options, scene, playback, err);
    if (!options.keptSavesFolder.empty() &&
        !KeepSaves(folder.Path(), options.keptSavesFolder, location.isFolder, error))
        return Fail(err, error);
    return code;
}
} // namespace

int RunGame(const RunOptions& options, std::ostream& err)
{
    // Memory running out outside the frames (reading a huge script, packing) ends the run too, its
    // working folder removed on the way out.
    try
    {
        return RunWithinMemory(options, err);
    }
    catch (const std::bad_alloc&)
    {
        Complain(err, "the memory ran out: the run stops");
        return outOfMemoryExitCode;
    }
}
