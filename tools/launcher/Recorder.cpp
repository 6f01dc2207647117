/*
 * Writes a run down as an input script while the game plays. Start opens the script, seeds the
 * random generator, writes the header and puts the game's clock under the recording; it has to
 * come before the other calls that write. From then on the wrapped window and dialogs report to
 * the Recorder, which stamps what they say with the current frame number, and AfterFrame closes
 * each frame with its duration. The sets of held keys and buttons, the mouse position and the
 * joystick state follow what the script has said so far, so that releases and moves the window
 * does not report can be added. Finish writes the end and gives the clock back.
 */
#include "launcher/Recorder.h"

#include "instructions/StorageFile.h"
#include "instructions/WindowDialogs.h"
#include "launcher/GameHome.h"
#include "model/Game.h"
#include "package/GamePackage.h"
#include "player/GameRunner.h"
#include "replay/InputScript.h"
#include "replay/RunDump.h"
#include "runtime/LocalTime.h"
#include "runtime/Random.h"
#include "runtime/SceneWindowWrapper.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <ostream>

#include <unistd.h>

namespace
{
// The local wall clock, as the seconds since 1970 that read as it in UTC.
std::int64_t WallClockNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // timegm takes the local fields as if they were UTC: at 14:00 in a zone two hours ahead, the
    // result is that of 14:00 UTC, 7200 more than `now`.
    return static_cast<std::int64_t>(timegm(&local));
}

// The saves in the working directory, as a replay must start with them: every file the game could
// have written there, not the home's own (the package, the log, hidden notes), nor the recording.
std::vector<StartFile> SavesHere(const std::string& scriptFile, const std::string& dumpFile)
{
    namespace fs = std::filesystem;
    std::vector<StartFile> saves;
    std::error_code failure;
    // An error in stepping ends the walk with the saves found so far. An error from a test inside
    // the loop does not, because increment sets `failure` anew before the condition looks at it.
    for (fs::recursive_directory_iterator entry(".", failure), end; !failure && entry != end; entry.increment(failure))
    {
        const std::string name = entry->path().filename().string();
        if (name.front() == '.' || (entry->is_directory(failure) && entry->is_symlink(failure)))
        {
            // A skipped directory must be barred before the iterator moves on, or the walk would
            // go down into it.
            if (entry->is_directory(failure))
                entry.disable_recursion_pending();
            continue;
        }
        // Drops the leading "./", so "./data/a.sav" becomes "data/a.sav". The comparisons below
        // thus leave out the package and the log by their path from the home, not files of the
        // same name in a subdirectory.
        const std::string path = entry->path().lexically_relative(".").string();
        // equivalent compares the files themselves, so the script and the dump are known however
        // their paths are spelt. A size that cannot be read comes back as the largest number and
        // leaves the file out too.
        if (!entry->is_regular_file(failure) || entry->is_symlink(failure) || path == packageFileName ||
            path == lastRunLogName || fs::equivalent(entry->path(), scriptFile, failure) ||
            (!dumpFile.empty() && fs::equivalent(entry->path(), dumpFile, failure)) ||
            entry->file_size(failure) > storage::maxStorageFileBytes)
            continue;
        std::ifstream file(entry->path(), std::ios::binary);
        saves.push_back({path, std::string(std::istreambuf_iterator<char>(file), {})});
    }
    // Directories are walked in no given order; sorting makes the same saves give the same header.
    std::sort(saves.begin(), saves.end(), [](const StartFile& a, const StartFile& b) { return a.name < b.name; });
    return saves;
}
} // namespace

// The game's window, each event it gives and each mouse position it reads noted on the way.
class Recorder::RecordingWindow : public SceneWindowWrapper
{
public:
    RecordingWindow(std::unique_ptr<SceneWindow> shown, Recorder& recorder)
        : SceneWindowWrapper(std::move(shown)), recorder(recorder)
    {
    }

    bool PollEvent(sf::Event& event) override
    {
        if (!inner->PollEvent(event))
            return false;
        recorder.EventPolled(event);
        return true;
    }
    sf::Vector2i MousePosition() const override
    {
        const sf::Vector2i position = inner->MousePosition();
        // Noted before the game gets the position, so the move stands in the script ahead of
        // whatever the game does with it.
        recorder.MouseRead(position);
        return position;
    }
    void SetMousePosition(sf::Vector2i position) override
    {
        inner->SetMousePosition(position);
        // No line is written, only the known position changes: reading the same position back then
        // counts as no move.
        recorder.MouseSet(position);
    }

private:
    Recorder& recorder;
};

// The dialogs the game would have had, each answer noted.
class Recorder::RecordingDialogs : public SceneDialogs
{
public:
    // Falls back on its own WindowDialogs when the inner hooks give none; `shown` then refers to a
    // member of this same object.
    RecordingDialogs(SceneDialogs* given, Recorder& recorder) : shown(given ? *given : windows), recorder(recorder) {}

    bool Ask(Kind kind, const std::string& title, const std::string& message, std::string& answer) override
    {
        const bool asked = shown.Ask(kind, title, message, answer);
        recorder.Answered(kind, answer);
        return asked;
    }

private:
    WindowDialogs windows;
    SceneDialogs& shown;
    Recorder& recorder;
};

Recorder::Recorder(std::unique_ptr<PlayHooks> inner, std::string scriptFile, unsigned seed, std::string dumpFile)
    : PlayHooksWrapper(std::move(inner)), scriptFile(std::move(scriptFile)), seed(seed), dumpFile(std::move(dumpFile))
{
}

bool Recorder::Start(std::string& error)
{
    // Start may run again after a reload, and open() fails on a stream that is still open. The
    // first time, close() has nothing to close and sets the fail bit, which clear() takes away.
    script.close();
    script.clear();
    script.open(scriptFile, std::ios::binary | std::ios::trunc);
    if (!script)
    {
        error = scriptFile + ": cannot be written: " + std::strerror(errno);
        return false;
    }
    SeedRandom(seed);
    script << "# Recorded by orvane; orvane-run GAME --input FILE plays it back.\n";
    InputScript header;
    header.seed = seed;
    startTime = WallClockNow();
    elapsed = 0;
    header.startTime = startTime;
    // The script is already open here, so it exists on disk and SavesHere can recognise it and
    // leave it out.
    header.files = SavesHere(scriptFile, dumpFile);
    // The game's clock reads startTime and elapsed through `this`, so it must not be asked once
    // the Recorder is gone; Finish takes it away.
    SetGameLocalTime([this] { return ScriptDate(startTime, elapsed); });
    WriteHeader(header);
    return true;
}

void Recorder::Finish()
{
    ScriptEvent end;
    // AfterFrame has already counted the last frame, so after frames 0, 1 and 2 the end carries 3.
    end.frame = frame;
    end.kind = ScriptEvent::Kind::End;
    WriteLine(ScriptLine(end));
    SetGameLocalTime(nullptr);
}

Recorder::~Recorder() = default;

std::unique_ptr<SceneWindow> Recorder::MakeWindow(sf::RenderWindow& window, const Game& game)
{
    // The window keeps a reference to this Recorder, which therefore has to outlive it.
    return std::make_unique<RecordingWindow>(inner->MakeWindow(window, game), *this);
}

SceneDialogs* Recorder::Dialogs()
{
    // Made once, on the first call; later calls return the same object and do not ask the inner
    // hooks again.
    if (!dialogs)
        dialogs = std::make_unique<RecordingDialogs>(inner->Dialogs(), *this);
    return dialogs.get();
}

int Recorder::StartScene(const Game& game, int playing)
{
    const int index = inner->StartScene(game, playing);
    // Scene 0 is the usual start and needs no mention. An index outside the game's scenes is not
    // written either, but still returned as the inner hooks gave it.
    if (index > 0 && index < static_cast<int>(game.scenes.size()))
    {
        InputScript header;
        header.scene = game.scenes[index].name;
        WriteHeader(header);
    }
    return index;
}

// The game read anew plays as a fresh run would: its recording starts again, knowing nothing held.
void Recorder::Reloaded(bool played)
{
    inner->Reloaded(played);
    // When the new game does not play, the running recording simply goes on.
    if (!played)
        return;
    std::string error;
    if (!Start(error))
        return; // Good() tells the script could not be written
    // Start has reset the clock and the script; the rest is reset here. What was held is forgotten
    // without writing releases, since the new script never said it was pressed.
    frame = 0;
    mouse = {};
    keysHeld.clear();
    buttonsHeld.clear();
    joystickButtonsHeld.clear();
    joysticks = InputState();
}

void Recorder::AfterFrame(GameRunner& runner)
{
    inner->AfterFrame(runner);
    ScriptEvent duration;
    // The duration carries the number of the frame just over, and only then does `frame` move on,
    // so events polled afterwards belong to the next one. The game's clock stands still within a
    // frame and advances here: durations of 0.016 and 0.020 bring `elapsed` to 0.036.
    duration.frame = frame;
    duration.kind = ScriptEvent::Kind::Duration;
    duration.value = runner.LastFrameTime();
    WriteLine(ScriptLine(duration));
    elapsed += duration.value;
    ++frame;
    // Written once the runner has stopped; `frame` is by now the number of frames played.
    if (!runner.IsRunning() && !dumpFile.empty())
        WriteRunDumpFile(dumpFile, runner, frame, dumpError);
}

bool Recorder::Good(std::string& error) const
{
    if (!script)
        error = "the recording cannot be written";
    else
        error = dumpError;
    // With the script intact, `error` takes over dumpError, which is empty unless writing the dump
    // left a reason in it.
    return error.empty();
}

void Recorder::EventPolled(const sf::Event& event)
{
    // Kept up to date for MouseRead, which compares against it, and for the releases ReleaseHeld
    // writes.
    if (const auto position = MousePositionOf(event))
        mouse = *position;
    switch (event.type)
    {
    case sf::Event::KeyPressed:
        keysHeld.insert(event.key.code);
        break;
    case sf::Event::KeyReleased:
        keysHeld.erase(event.key.code);
        break;
    case sf::Event::MouseButtonPressed:
        buttonsHeld.insert(event.mouseButton.button);
        break;
    case sf::Event::MouseButtonReleased:
        buttonsHeld.erase(event.mouseButton.button);
        break;
    case sf::Event::JoystickButtonPressed:
        joystickButtonsHeld.insert({event.joystickButton.joystickId, event.joystickButton.button});
        break;
    case sf::Event::JoystickButtonReleased:
        joystickButtonsHeld.erase({event.joystickButton.joystickId, event.joystickButton.button});
        break;
    case sf::Event::JoystickMoved:
        // The state takes the move first, because the hat's angle is worked out from PovX and PovY
        // together. A hat move is then written as one angle instead of as an axis move.
        joysticks.OnEvent(event);
        if (event.joystickMove.axis == sf::Joystick::PovX || event.joystickMove.axis == sf::Joystick::PovY)
        {
            const unsigned joystick = event.joystickMove.joystickId;
            ScriptEvent hat;
            hat.frame = frame;
            hat.kind = ScriptEvent::Kind::Hat;
            hat.joystick = joystick;
            hat.value = joysticks.GetJoystickHatAngle(joystick);
            if (joystick < InputState::joystickCount)
                WriteLine(ScriptLine(hat));
            return;
        }
        break;
    case sf::Event::LostFocus:
        // The releases stand in the script in place of the loss of focus itself.
        ReleaseHeld();
        return;
    case sf::Event::JoystickDisconnected:
        // Must come before the state hears of the disconnection, as it reads there which axes are
        // off centre.
        ResetJoystick(event.joystickConnect.joystickId);
        joysticks.OnEvent(event);
        return;
    default:
        break;
    }
    WriteWindowEvent(event);
}

void Recorder::MouseRead(sf::Vector2i position)
{
    // Only a change is written. With the mouse known at (10, 10), reading (12, 10) adds a move to
    // the script, and reading (12, 10) again adds nothing.
    if (position == mouse)
        return;
    sf::Event move{};
    move.type = sf::Event::MouseMoved;
    move.mouseMove = {position.x, position.y};
    EventPolled(move);
}

void Recorder::Answered(SceneDialogs::Kind kind, const std::string& answer)
{
    ScriptEvent event;
    event.frame = frame;
    event.kind = ScriptEvent::Kind::Answer;
    event.answer = ScriptAnswer(kind, answer);
    WriteLine(ScriptLine(event));
}

void Recorder::WriteWindowEvent(const sf::Event& event)
{
    ScriptEvent written;
    written.frame = frame;
    written.window = event;
    WriteLine(ScriptLine(written));
}

void Recorder::WriteHeader(const InputScript& header)
{
    for (const std::string& line : HeaderLines(header))
        WriteLine(line);
}

void Recorder::WriteLine(const std::string& line)
{
    // ScriptLine may give an empty line, for which nothing is written.
    if (!line.empty())
        script << line << "\n" << std::flush;
}

void Recorder::ReleaseHeld()
{
    sf::Event release{};
    release.type = sf::Event::KeyReleased;
    // Calls WriteWindowEvent and not EventPolled, which would erase from the very set this loop
    // walks through. The sets are emptied together at the end.
    for (const sf::Keyboard::Key key : keysHeld)
    {
        release.key.code = key;
        WriteWindowEvent(release);
    }
    release.type = sf::Event::MouseButtonReleased;
    for (const sf::Mouse::Button button : buttonsHeld)
    {
        release.mouseButton = {button, mouse.x, mouse.y};
        WriteWindowEvent(release);
    }
    release.type = sf::Event::JoystickButtonReleased;
    for (const auto& [joystick, button] : joystickButtonsHeld)
    {
        release.joystickButton = {joystick, button};
        WriteWindowEvent(release);
    }
    keysHeld.clear();
    buttonsHeld.clear();
    joystickButtonsHeld.clear();
}

void Recorder::ResetJoystick(unsigned joystick)
{
    if (joystick >= InputState::joystickCount)
        return;
    sf::Event reset{};
    reset.type = sf::Event::JoystickButtonReleased;
    for (auto held = joystickButtonsHeld.begin(); held != joystickButtonsHeld.end();)
        if (held->first == joystick)
        {
            reset.joystickButton = {joystick, held->second};
            WriteWindowEvent(reset);
            // erase returns the next element; moving on from the erased one would be invalid.
            held = joystickButtonsHeld.erase(held);
        }
        else
            ++held;
    reset.type = sf::Event::JoystickMoved;
    for (unsigned axis = 0; axis < sf::Joystick::AxisCount; ++axis)
    {
        const auto named = static_cast<sf::Joystick::Axis>(axis);
        if (joysticks.GetJoystickAxis(joystick, named) != 0)
        {
            reset.joystickMove = {joystick, named, 0};
            // Goes through EventPolled so that the state is updated as well and hat axes come out
            // as angles. A hat held diagonally gives two lines: PovX returns to 0 first, with PovY
            // still counted in the angle, and then PovY.
            EventPolled(reset);
        }
    }
}

unsigned ClockSeed()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // The cast keeps the low 32 bits, so the high half of the tick count is folded into them
    // first. The process id sets apart two recordings begun at the same tick.
    return static_cast<unsigned>(ticks ^ (ticks >> 32) ^ ::getpid());
}
