#ifndef ORVANE_LAUNCHER_WINDOWSIZEHOOKS_H
#define ORVANE_LAUNCHER_WINDOWSIZEHOOKS_H

#include "player/PlayGame.h"
#include "player/ScaledWindow.h"

// The game window as the launcher's options ask: shown at a whole factor, as large as the screen
// allows, or full screen, in a window the player may resize and maximise, the game shown whole in
// it whatever its size.
class WindowSizeHooks : public PlayHooks
{
public:
    explicit WindowSizeHooks(const WindowScale& scale) : scale(scale) {}

    bool ResizableWindow() override { return true; }
    std::unique_ptr<SceneWindow> MakeWindow(sf::RenderWindow& window, const Game& game) override;

    // The window made last, owned by the play; null before the first.
    ScaledWindow* Window() const { return made; }

private:
    WindowScale scale;
    ScaledWindow* made = nullptr;
};

#endif
