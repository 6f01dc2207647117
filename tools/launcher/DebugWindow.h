#ifndef ORVANE_LAUNCHER_DEBUGWINDOW_H
#define ORVANE_LAUNCHER_DEBUGWINDOW_H

#include "launcher/OverlayPanels.h"
#include "runtime/SceneWindowWrapper.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <deque>
#include <memory>

// The game's window with the debug keys (DebugControls) and the overlay: the game never sees the
// debug keys, nor what the overlay's panels take of the mouse while it is shown, and each frame it
// shows gets the overlay, drawn last over the game's picture (in the game's pixels, so shown as
// large as the game), when the overlay is shown. The cursor shows while the overlay does, whatever
// the game asked. While the game is paused, the last frame it drew shows again (kept only then),
// and the events the window meets wait for the game's next frame.
class DebugWindow : public SceneWindowWrapper
{
public:
    DebugWindow(std::unique_ptr<SceneWindow> inner, DebugControls& controls, OverlayPanels& overlay);

    void Display() override;
    bool PollEvent(sf::Event& event) override;
    void SetCursorVisible(bool visible) override;

    // While paused, instead of a frame: reads the window's events (the debug keys and the overlay
    // act, the others wait for the game) and shows the last frame again, at a modest rate. False
    // once the window was closed: the close waits for the game's next frame too, which then ends
    // the game as it would have without the pause.
    bool ShowPaused();

    // The most events kept for the game while it is paused, the close box besides; mouse moves in
    // a row count as one.
    static constexpr std::size_t maxHeldEvents = 4096;

private:
    // Acts on a debug key, or gives the overlay what is its; false for an event of the game's.
    bool TakesEvent(const sf::Event& event);
    // Acts on a debug key; false for any other event.
    bool IsDebugKey(const sf::Event& event);
    void NoteMouse(const sf::Event& event);
    void Hold(const sf::Event& event);
    void ShowOverlay();

    DebugControls& controls;
    OverlayPanels& overlay;
    std::deque<sf::Event> held;
    sf::Texture pausedFrame;
    bool gameCursorVisible = true;
};

#endif
