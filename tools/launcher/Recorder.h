#ifndef ORVANE_LAUNCHER_RECORDER_H
#define ORVANE_LAUNCHER_RECORDER_H

#include "player/PlayGame.h"
#include "replay/InputScript.h"
#include "runtime/InputState.h"
#include "runtime/SceneDialogs.h"

#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>

// A game played as usual while what its run depends on is written down as an input script (see
// replay/InputScript.h): the seed, the saves the run starts with, the wall clock at its start (the
// game's clock then moves on by the frames' durations, as a replay's does), each frame's duration
// as the scene measured it, every event the game window gave the game with its frame, every
// dialog's answer, and the end. Each line is written out as soon as it is known, so that a run
// killed in the middle of a frame still holds what led there. orvane-run plays such a
// script back to the same end. With a dump file, the state the game ends in is written there too.
// A game read anew (orvane --watch) starts the recording again, from the same seed: the script
// holds the run of the game as it is now, which is the game a replay plays.
class Recorder : public PlayHooksWrapper
{
public:
    // `inner` gives the window and dialogs the game plays with, and what happens around each frame.
    Recorder(std::unique_ptr<PlayHooks> inner, std::string scriptFile, unsigned seed, std::string dumpFile = "");
    ~Recorder() override;

    // Starts the script and seeds the game's random generator, before the game loads, in the
    // working directory the game saves into. False with the reason when the script cannot be
    // written.
    bool Start(std::string& error);
    // Writes down that the run has ended, after the game is over.
    void Finish();

    std::unique_ptr<SceneWindow> MakeWindow(sf::RenderWindow& window, const Game& game) override;
    SceneDialogs* Dialogs() override;
    void AfterFrame(GameRunner& runner) override;
    // A game that starts at another scene than its first names it in the script.
    int StartScene(const Game& game, int playing) override;
    void Reloaded(bool played) override;
    // A recording replays from the start of a scene: a game read anew never keeps the state of the
    // scene that was playing.
    bool KeepsScene() override { return false; }

    // False once the script or the dump could not be written, with the reason.
    bool Good(std::string& error) const;

    // Called by the window and the dialogs the game is given.
    void EventPolled(const sf::Event& event);
    void MouseRead(sf::Vector2i position);
    void MouseSet(sf::Vector2i position) { mouse = position; }
    void Answered(SceneDialogs::Kind kind, const std::string& answer);

private:
    class RecordingWindow;
    class RecordingDialogs;

    void WriteWindowEvent(const sf::Event& event);
    void WriteHeader(const InputScript& header);
    void WriteLine(const std::string& line);
    // What the window no longer holds after it lost the focus, or after a joystick went, written
    // as the releases that make a played back game drop it too.
    void ReleaseHeld();
    void ResetJoystick(unsigned joystick);

    std::string scriptFile;
    std::ofstream script;
    unsigned seed;
    std::string dumpFile;
    std::unique_ptr<RecordingDialogs> dialogs;
    std::uint64_t frame = 0;
    std::int64_t startTime = 0;
    double elapsed = 0; // the frames' durations added up
    std::string dumpError;

    // What a played back window would know: where the mouse is, what is held, where the axes are.
    sf::Vector2i mouse;
    std::set<sf::Keyboard::Key> keysHeld;
    std::set<sf::Mouse::Button> buttonsHeld;
    std::set<std::pair<unsigned, unsigned>> joystickButtonsHeld;
    InputState joysticks;
};

// A seed for a recording, from the clock.
unsigned ClockSeed();

#endif
