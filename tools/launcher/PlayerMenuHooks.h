#ifndef ORVANE_LAUNCHER_PLAYERMENUHOOKS_H
#define ORVANE_LAUNCHER_PLAYERMENUHOOKS_H

#include "check/GameInput.h"
#include "launcher/PlayerKeys.h"
#include "launcher/PlayerMenu.h"
#include "launcher/PlayerSettings.h"
#include "launcher/WindowSizeHooks.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Music;
class Son;
class SoundManager;

// Plays a game with what players of desktop games expect of its window: the player's menu over
// the paused game (see PlayerMenu) on a key the game leaves free, shortcuts for full screen
// (Alt+Enter, F11) and a screenshot (F12) when the game leaves them free too, a pause while the
// window has lost the focus (on a desktop with a window manager), and the controls, which move the game's keys to other
// keys and let a gamepad press them. While the game is paused, its time, timers, sounds and musics stop and no input
// reaches it; the keys it held are let go first. The settings are kept in the game's home, the working directory, where
// the screenshots go too (in screenshots/).
class PlayerMenuHooks : public PlayHooksWrapper, private MenuHost
{
public:
    // `sizes` is the hooks beneath that make the game window, which the menu resizes.
    PlayerMenuHooks(std::unique_ptr<PlayHooks> inner, WindowSizeHooks& sizes, std::ostream& err);
    ~PlayerMenuHooks() override;

    std::unique_ptr<SceneWindow> MakeWindow(sf::RenderWindow& window, const Game& game) override;
    bool BeforeFrame(GameRunner& runner) override;
    // Not while the game is paused: the reload waits for it.
    bool ReloadNow(GameRunner& runner) override;

    bool MenuShown() const { return menuShown; }
    const PlayerKeys& Keys() const { return keys; }

private:
    class PlayerWindow;
    enum class Pause
    {
        None,
        Menu,
        Focus, // the window lost the focus: the game plays on when it has it again
    };

    // MenuHost
    bool IsFullScreen() const override;
    void ToggleFullScreen() override;
    unsigned WindowScale() const override;
    unsigned LargestWindowScale() const override;
    void SetWindowScale(unsigned factor) override;
    void TakeScreenshot() override;
    void Resume() override;
    void Quit() override;
    void SettingsChanged() override;

    // What the window does with an event before the game sees it; true when it was the player's.
    bool Intercepts(const sf::Event& event);
    // Whether the key event is Alt+Enter or F11, when the player has them.
    bool SwitchesFullScreen(const sf::Event& key) const;
    void StartPause(Pause why, GameRunner& runner);
    void EndPause(GameRunner& runner);
    // While paused, instead of a frame: the window's events go to the menu, and the last frame
    // shows again under it.
    void ShowPaused();
    void DrawOverWindow(sf::RenderTarget& target);
    void Notify(const std::string& text);
    void ApplySound() const;
    void PauseSounds(SoundManager& sounds);
    void ResumeSounds();
    std::string SaveScreenshot(const sf::Image& picture);

    WindowSizeHooks& sizes;
    std::ostream& err;
    PlayerSettings settings;
    GameInput game;
    PlayerKeys keys;
    PlayerMenu menu;
    std::string gameTitle;          // Latin-1, the window's title
    PlayerWindow* window = nullptr; // made by MakeWindow, owned by the play
    sf::RenderWindow* realWindow = nullptr;
    const GameRunner* runner = nullptr; // the one of the frame under way
    bool windowManaged = false;         // a window manager runs: the focus pause may be undone

    Pause pause = Pause::None;
    Pause asked = Pause::None; // a pause that starts at the end of the frame under way
    bool menuShown = false;
    bool resumeAsked = false;
    bool quitAsked = false;
    bool screenshotAsked = false;
    bool frameKept = false; // the frame under way was kept as it was drawn
    // The last frame, shown under the menu; made with the window (a texture needs the display).
    std::optional<sf::Texture> pausedPicture;
    std::vector<Son*> pausedSounds;
    std::vector<Music*> pausedMusics;
    std::string notice;
    sf::Clock noticeClock;
};

#endif
