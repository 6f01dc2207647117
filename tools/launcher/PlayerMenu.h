#ifndef ORVANE_LAUNCHER_PLAYERMENU_H
#define ORVANE_LAUNCHER_PLAYERMENU_H

#include "check/GameInput.h"
#include "launcher/PlayerKeys.h"
#include "launcher/PlayerSettings.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Window/Event.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

// What the player's menu asks of the launcher that shows it.
class MenuHost
{
public:
    virtual ~MenuHost() = default;
    virtual bool IsFullScreen() const = 0;
    virtual void ToggleFullScreen() = 0;
    // The window's whole factor when not full screen; 0 for a size of the player's choosing.
    virtual unsigned WindowScale() const = 0;
    virtual unsigned LargestWindowScale() const = 0;
    virtual void SetWindowScale(unsigned factor) = 0;
    virtual void TakeScreenshot() = 0;
    virtual void Resume() = 0;
    virtual void Quit() = 0;
    // The settings changed: the sound, or the controls (and so the keys the player's shortcuts take).
    virtual void SettingsChanged() = 0;
};

// One line of the menu: a label, and the value of a setting when it is one.
struct MenuLine
{
    std::string label;
    std::string value;
    bool selectable = true;
};

// Where the menu's lines lie in a window of that size, in its pixels.
struct MenuLayout
{
    sf::FloatRect panel;
    float lineHeight = 0;
    unsigned characterSize = 0;
    sf::Vector2f titleAt;
    std::vector<sf::FloatRect> lines; // the title excluded
    sf::Vector2f hintAt;
};
MenuLayout LayOutMenu(sf::Vector2u windowSize, std::size_t lineCount);

// The player's menu over the paused game: resume, full screen, the window's scale, the sound and
// its volume, the pause when the window loses the focus, a screenshot, the controls, quit; and the
// page of the controls, where each key of the game can be moved to another key and be pressed
// with gamepad inputs. It answers the keyboard (arrows, Return, Escape), the mouse and a gamepad
// (d-pad or left stick, the south button to choose, the east one to go back).
class PlayerMenu
{
public:
    PlayerMenu(MenuHost& host, PlayerSettings& settings, const GameInput& game, const PlayerKeys& keys);

    // Shows the main page, its first line chosen.
    void Open();
    // One event of the window, mouse positions in its pixels; `windowSize` lays out the lines.
    void OnEvent(const sf::Event& event, sf::Vector2u windowSize);

    std::string Title() const;
    std::vector<MenuLine> Lines() const;
    int Chosen() const { return chosen; }
    // The line under the lines: how to use the page, or what the last choice gave.
    std::string Hint() const;

private:
    enum class Page
    {
        Main,
        Controls,
        Binding, // waiting for the key or gamepad input of a key of the game
    };
    enum class Action
    {
        Choose,
        Less,
        More,
        Back,
    };

    std::vector<sf::Keyboard::Key> GameKeys() const;
    void Act(Action action);
    void ActOnMain(Action action);
    void ActOnControls(Action action);
    void Bind(const sf::Event& event);
    void Move(int step);
    void OnKey(sf::Keyboard::Key key);
    void OnMouse(const sf::Event& event, sf::Vector2u windowSize);
    void OnPad(const sf::Event& event);
    int LineAt(sf::Vector2f point, sf::Vector2u windowSize) const;
    void Adjust(int step);

    MenuHost& host;
    PlayerSettings& settings;
    const GameInput& game;
    const PlayerKeys& keys;
    Page page = Page::Main;
    int chosen = 0;
    sf::Keyboard::Key binding = sf::Keyboard::Unknown;
    std::string notice;
    // The ways the gamepad's d-pad and left stick were pushed, for the menu's own moves.
    std::set<std::pair<unsigned, PadInput>> padWays;
};

#endif
