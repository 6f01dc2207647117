/*
 * Lets the player pause a running game, use its menu and take screenshots, by wrapping the game's
 * hooks and its window. PollEvent shows each event to Intercepts, which notes a wish to pause, and
 * BeforeFrame later turns that wish into a pause. While it lasts, BeforeFrame returns false and
 * ShowPaused reads the window's events itself, so that none of them reaches the game. The menu
 * answers through flags that BeforeFrame checks on its next call. MakeWindow has to come first, as
 * it sets up the settings, keys, window and picture the rest relies on.
 */
#include "launcher/PlayerMenuHooks.h"

#include "launcher/FrameCopy.h"
#include "launcher/MenuDrawing.h"
#include "launcher/PauseClock.h"
#include "launcher/WindowManager.h"
#include "model/Game.h"
#include "player/GameRunner.h"
#include "runtime/GameMedia.h"
#include "runtime/Music.h"
#include "runtime/Playback.h"
#include "runtime/SceneWindowWrapper.h"
#include "runtime/Son.h"
#include "runtime/SoundManager.h"

#include <SFML/Audio/Listener.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Sleep.hpp>

#include <ctime>
#include <deque>
#include <filesystem>
#include <ostream>

namespace
{
// How often a paused game's window reads its events and shows itself again.
const sf::Time menuRefresh = sf::milliseconds(16);
// For the pause without focus: at most 20 rounds a second, against about 62 with the menu open.
const sf::Time backgroundRefresh = sf::milliseconds(50);
// How long a notice of the player's stays on screen.
constexpr float noticeSeconds = 4;

// A relative path, so the folder is made in the working directory.
constexpr char screenshotFolder[] = "screenshots";

// Only these two kinds fill event.key, which must not be read for others.
bool IsKey(const sf::Event& event)
{
    return event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased;
}

// "screenshot-20270103-094512.png", with "-2", "-3"... when taken in the same second.
std::string ScreenshotName()
{
    const std::time_t now = std::time(nullptr);
    // The stamp takes 15 characters and the closing null, so 32 are enough.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string name = std::string(screenshotFolder) + "/screenshot-" + stamp;
    std::string file = name + ".png";
    // Tries names until one is unused, so an earlier picture is not overwritten.
    for (int copy = 2; std::filesystem::exists(file); ++copy)
        file = name + "-" + std::to_string(copy) + ".png";
    return file;
}
} // namespace

// The game window as the game sees it through the player's menu: the player's keys never reach
// the game, the others go through the controls, and what the menu holds for the game (the
// releases of what it held, a close) comes first.
class PlayerMenuHooks::PlayerWindow : public SceneWindowWrapper
{
public:
    PlayerWindow(std::unique_ptr<SceneWindow> inner, PlayerMenuHooks& hooks, const Controls& controls)
        : SceneWindowWrapper(std::move(inner)), hooks(hooks), controlEvents(controls)
    {
    }

    bool PollEvent(sf::Event& event) override
    {
        // One event of the window can become none or several for the game, so this reads on until
        // there is something to give or the window has no more. Events already queued go out
        // before the window is read again.
        while (toGame.empty())
        {
            sf::Event read;
            if (!inner->PollEvent(read))
                return false;
            // Looks at the key as it was pressed, before the controls translate it.
            if (hooks.Intercepts(read))
                continue;
            std::vector<sf::Event> translated;
            controlEvents.Translate(read, translated);
            toGame.insert(toGame.end(), translated.begin(), translated.end());
        }
        event = toGame.front();
        toGame.pop_front();
        return true;
    }

    void Display() override
    {
        // The copy is made before the inner Display, while the target still holds what the game
        // drew, and only when a pause or a screenshot needs it. The flag tells StartPause that the
        // picture is already there.
        if (hooks.asked != Pause::None || hooks.screenshotAsked)
        {
            KeepFrame(inner->Target(), *hooks.pausedPicture);
            hooks.frameKept = true;
        }
        if (hooks.screenshotAsked)
        {
            hooks.screenshotAsked = false;
            hooks.Notify(hooks.SaveScreenshot(hooks.pausedPicture->copyToImage()));
        }
        inner->Display();
    }

    // The events of the window itself, for the paused game's menu.
    bool PollInner(sf::Event& event) { return inner->PollEvent(event); }
    void DisplayInner() { inner->Display(); }

    // The game lets go of what it holds, at its next frame.
    void ReleaseHeld()
    {
        // Queued, not sent: the game gets them when it next polls.
        std::vector<sf::Event> releases;
        controlEvents.ReleaseAll(releases);
        toGame.insert(toGame.end(), releases.begin(), releases.end());
    }
    void HoldClose()
    {
        // The game ends as if its window had been closed. The releases queued when the pause began
        // come out before it.
        sf::Event close;
        close.type = sf::Event::Closed;
        toGame.push_back(close);
    }

private:
    PlayerMenuHooks& hooks;
    ControlEvents controlEvents;
    std::deque<sf::Event> toGame;
};

// The menu keeps references to these members, so what MakeWindow and SettingsChanged assign to
// them later reaches it without another call.
PlayerMenuHooks::PlayerMenuHooks(std::unique_ptr<PlayHooks> inner, WindowSizeHooks& sizes, std::ostream& err)
    : PlayHooksWrapper(std::move(inner)), sizes(sizes), err(err), menu(*this, settings, game, keys)
{
}

PlayerMenuHooks::~PlayerMenuHooks() = default;

std::unique_ptr<SceneWindow> PlayerMenuHooks::MakeWindow(sf::RenderWindow& made, const Game& played)
{
    // The order matters: the starting gamepad inputs depend on what the game reads, and the
    // player's keys on the controls in the settings.
    game = InputTheGameReads(played);
    gameTitle = played.scenes.empty() ? "" : played.scenes.front().title;
    settings = ReadPlayerSettings(playerSettingsName, Controls::StartingPad(game));
    keys = ChoosePlayerKeys(game, settings.controls);
    ApplySound();
    // A new window starts unpaused, with no request left from one before it.
    pause = asked = Pause::None;
    menuShown = resumeAsked = quitAsked = screenshotAsked = frameKept = false;
    realWindow = &made;
    // Unknown until the first BeforeFrame, so Intercepts tests it before use.
    runner = nullptr;
    windowManaged = WindowManagerRuns();
    pausedPicture.emplace();
    auto playerWindow = std::make_unique<PlayerWindow>(inner->MakeWindow(made, played), *this, settings.controls);
    // A plain pointer: the caller owns the window once it is returned, and must keep it for as
    // long as these hooks are used.
    window = playerWindow.get();
    // Looked up after the inner hooks have made their window; without a scaled one there is no
    // overlay.
    if (ScaledWindow* scaled = sizes.Window())
        scaled->SetWindowOverlay([this](sf::RenderTarget& target) { DrawOverWindow(target); });
    return playerWindow;
}

// True means that the event is the player's and the game must not see it. A pause is only asked
// for here and starts in BeforeFrame, between two frames, so the game is never stopped in the
// middle of reading its events.
bool PlayerMenuHooks::Intercepts(const sf::Event& event)
{
    if (IsKey(event))
    {
        const sf::Keyboard::Key key = event.key.code;
        const bool pressed = event.type == sf::Event::KeyPressed;
        if (keys.OpensMenu(key))
        {
            if (pressed)
                asked = Pause::Menu;
            return true;
        }
        if (SwitchesFullScreen(event))
        {
            if (pressed)
                ToggleFullScreen();
            return true;
        }
        if (keys.screenshot && key == *keys.screenshot)
        {
            // The release must not wipe out a request that Display has not yet served.
            screenshotAsked = screenshotAsked || pressed;
            return true;
        }
        return false;
    }
    if (event.type == sf::Event::JoystickButtonPressed || event.type == sf::Event::JoystickButtonReleased)
    {
        const unsigned button = event.joystickButton.button;
        // The select button opens the menu only when no control uses it and the game does not read
        // joysticks itself; the guide button does so in either case.
        const bool free = !settings.controls.Pad().count(PadInput::Button(button)) && !game.joysticks;
        if (button == padGuideButton || (button == padSelectButton && free))
        {
            if (event.type == sf::Event::JoystickButtonPressed)
                asked = Pause::Menu;
            return true;
        }
    }
    // A dialog of the game's takes the focus while the game waits for it; that is no reason to pause.
    const bool dialogShown = runner && runner->CurrentScene().pauseTime > 0;
    // A menu already asked for is not replaced by this weaker pause. The event itself still goes
    // on to the controls, as false is returned.
    if (event.type == sf::Event::LostFocus && settings.pauseUnfocused && windowManaged && asked == Pause::None &&
        !dialogShown && !realWindow->hasFocus())
        asked = Pause::Focus;
    return false;
}

// Reads the key data, so callers must first make sure that it is a key event.
bool PlayerMenuHooks::SwitchesFullScreen(const sf::Event& key) const
{
    return (key.key.code == sf::Keyboard::Enter && key.key.alt && keys.altEnter) ||
           (keys.fullScreen && key.key.code == *keys.fullScreen);
}

// The first paused call both starts the pause and shows it. A pause ends when the player quits or
// resumes, or, if losing the focus caused it, once the window has the focus again; the same call
// then goes on to the inner hooks.
bool PlayerMenuHooks::BeforeFrame(GameRunner& current)
{
    runner = &current;
    if (pause == Pause::None && asked != Pause::None)
        StartPause(asked, current);
    asked = Pause::None;
    if (pause != Pause::None)
    {
        if (!quitAsked && !resumeAsked && !(pause == Pause::Focus && realWindow->hasFocus()))
        {
            ShowPaused();
            return false;
        }
        EndPause(current);
    }
    return inner->BeforeFrame(current);
}

bool PlayerMenuHooks::ReloadNow(GameRunner& runner)
{
    // The inner hooks are not even asked during a pause.
    return pause == Pause::None && inner->ReloadNow(runner);
}

void PlayerMenuHooks::StartPause(Pause why, GameRunner& current)
{
    pause = why;
    menuShown = why == Pause::Menu;
    if (menuShown)
        menu.Open();
    // A frame that drew nothing (it changed scenes) leaves the last one it drew.
    if (!frameKept)
        KeepFrame(window->Target(), *pausedPicture);
    // The next pause must not take this picture for its own.
    frameKept = false;
    PauseSounds(current.CurrentScene().Media().sounds);
    // A key let go during the pause is read by the menu, so the game would otherwise believe it
    // still held.
    window->ReleaseHeld();
}

void PlayerMenuHooks::EndPause(GameRunner& runner)
{
    ResumeSounds();
    // Done last before play goes on, so the time spent paused is not counted as a frame.
    PlayOnAfterPause(runner);
    if (quitAsked)
        window->HoldClose();
    pause = Pause::None;
    menuShown = resumeAsked = quitAsked = false;
}

// One round of the pause: reads all waiting events, draws the kept picture, then sleeps.
// BeforeFrame calls it again for the next round.
void PlayerMenuHooks::ShowPaused()
{
    sf::Event event;
    while (window->PollInner(event))
    {
        if (event.type == sf::Event::Closed)
        {
            // Leaves without drawing; the next BeforeFrame ends the pause and passes the close on.
            quitAsked = true;
            return;
        }
        if (pause == Pause::Focus)
        {
            const bool menuKey = event.type == sf::Event::KeyPressed && keys.OpensMenu(event.key.code);
            if (menuKey)
            {
                // The pause changes kind without StartPause, whose work is done: the sounds are
                // silent, the picture is kept and the game's keys are released.
                pause = Pause::Menu;
                menuShown = true;
                menu.Open();
            }
            else if (event.type == sf::Event::KeyPressed || event.type == sf::Event::MouseButtonPressed ||
                     event.type == sf::Event::GainedFocus || event.type == sf::Event::JoystickButtonPressed)
                resumeAsked = true;
            // A key or click that wakes the game is used up here and acts on neither the menu nor
            // the game.
            continue;
        }
        // The shortcuts come before the menu, which would take the Return of Alt+Enter for a
        // choice.
        if (event.type == sf::Event::KeyPressed && SwitchesFullScreen(event))
            ToggleFullScreen();
        else if (event.type == sf::Event::KeyPressed && keys.screenshot && event.key.code == *keys.screenshot)
            TakeScreenshot();
        else
        {
            // The menu lies in the window's pixels; the window gives the game's.
            const ScaledWindow* scaled = sizes.Window();
            const auto toWindow = [scaled](int& x, int& y)
            {
                if (!scaled)
                    return;
                const sf::Vector2i at = scaled->ToWindow({x, y});
                x = at.x;
                y = at.y;
            };
            if (event.type == sf::Event::MouseMoved)
                toWindow(event.mouseMove.x, event.mouseMove.y);
            else if (event.type == sf::Event::MouseButtonPressed)
                toWindow(event.mouseButton.x, event.mouseButton.y);
            else if (event.type == sf::Event::MouseWheelScrolled)
                toWindow(event.mouseWheelScroll.x, event.mouseWheelScroll.y);
            menu.OnEvent(event, realWindow->getSize());
        }
    }
    // The game draws nothing now, so its last picture is put back each round. DisplayInner passes
    // by Display, which would copy the frame again for a pending request.
    DrawKeptFrame(window->Target(), *pausedPicture);
    window->DisplayInner();
    sf::sleep(pause == Pause::Menu ? menuRefresh : backgroundRefresh);
}

void PlayerMenuHooks::DrawOverWindow(sf::RenderTarget& target)
{
    if (pause == Pause::Menu)
        DrawMenu(target, menu);
    else if (pause == Pause::Focus)
        DrawNotice(target, "Paused while the window is in the background: click it or press a key to play on");
    // Outside the pause test, so that the notice of a screenshot also shows while the game plays.
    if (!notice.empty() && noticeClock.getElapsedTime().asSeconds() < noticeSeconds)
        DrawNotice(target, notice);
}

void PlayerMenuHooks::Notify(const std::string& text)
{
    // A newer notice replaces the old one and gets its full four seconds.
    notice = text;
    noticeClock.restart();
}

bool PlayerMenuHooks::IsFullScreen() const
{
    return window->IsFullScreen();
}

void PlayerMenuHooks::ToggleFullScreen()
{
    if (window->SetFullScreen(!window->IsFullScreen(), gameTitle))
        window->ReleaseHeld();
}

unsigned PlayerMenuHooks::WindowScale() const
{
    return sizes.Window() ? sizes.Window()->WindowedFactor() : 1;
}

unsigned PlayerMenuHooks::LargestWindowScale() const
{
    // With 1 as the largest, the menu's step always comes back to 1.
    return sizes.Window() ? sizes.Window()->LargestWindowedFactor() : 1;
}

void PlayerMenuHooks::SetWindowScale(unsigned factor)
{
    if (ScaledWindow* scaled = sizes.Window())
        scaled->SetWindowedFactor(factor);
}

void PlayerMenuHooks::TakeScreenshot()
{
    // Uses the picture kept for the pause, as no frame of the game will reach Display now.
    Notify(SaveScreenshot(pausedPicture->copyToImage()));
}

std::string PlayerMenuHooks::SaveScreenshot(const sf::Image& picture)
{
    std::error_code failure;
    // A folder that exists already is no failure. It is made before the name is chosen, and if
    // that fails no file is tried; both outcomes come back as text for a notice.
    std::filesystem::create_directories(screenshotFolder, failure);
    const std::string file = ScreenshotName();
    if (failure || !picture.saveToFile(file))
    {
        err << "orvane: cannot save the screenshot " << file << "\n";
        return "The screenshot could not be saved in " + std::string(screenshotFolder);
    }
    return "Screenshot saved: " + file;
}

void PlayerMenuHooks::Resume()
{
    // Only a flag, because the menu calls this from inside ShowPaused; the pause ends at the next
    // BeforeFrame.
    resumeAsked = true;
}

void PlayerMenuHooks::Quit()
{
    quitAsked = true;
}

void PlayerMenuHooks::SettingsChanged()
{
    // Moving a key of the game can free or take a key the player's shortcuts use.
    keys = ChoosePlayerKeys(game, settings.controls);
    ApplySound();
    std::string error;
    // When writing fails, the new settings still hold for this run.
    if (!WritePlayerSettings(playerSettingsName, settings, error))
        err << "orvane: " << error << "\n";
}

void PlayerMenuHooks::ApplySound() const
{
    // Switching the sound off leaves the volume setting alone, so switching it on brings the old
    // level back.
    if (AudioDeviceOpen())
        sf::Listener::setGlobalVolume(settings.soundOn ? static_cast<float>(settings.volume) : 0.f);
}

// Pauses only what is playing and remembers it, so that a sound the game had paused itself does
// not start when the pause ends. Empty entries are skipped.
void PlayerMenuHooks::PauseSounds(SoundManager& sounds)
{
    pausedSounds.clear();
    pausedMusics.clear();
    const auto pauseSound = [this](Son* sound)
    {
        if (sound && sound->GetStatus() == sf::SoundSource::Playing)
        {
            sound->Pause();
            pausedSounds.push_back(sound);
        }
    };
    const auto pauseMusic = [this](Music* music)
    {
        if (music && music->GetStatus() == sf::SoundSource::Playing)
        {
            music->Pause();
            pausedMusics.push_back(music);
        }
    };
    for (const auto& sound : sounds.GetSounds())
        pauseSound(sound.get());
    for (const auto& music : sounds.GetMusics())
        pauseMusic(music.get());
    // The channels hold sounds of their own beside the two lists, so they are gone through as
    // well.
    for (int channel = 0; channel < SoundManager::channelCount; ++channel)
    {
        pauseSound(sounds.GetSoundOnChannel(channel));
        pauseMusic(sounds.GetMusicOnChannel(channel));
    }
}

void PlayerMenuHooks::ResumeSounds()
{
    for (Son* sound : pausedSounds)
        sound->Play();
    for (Music* music : pausedMusics)
        music->Play();
    // The lists own nothing, so no pointer is kept once the game can drop its sounds again.
    pausedSounds.clear();
    pausedMusics.clear();
}
