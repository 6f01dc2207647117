#ifndef ORVANE_RUNTIME_DIRECTWINDOW_H
#define ORVANE_RUNTIME_DIRECTWINDOW_H

#include "runtime/SceneWindow.h"

#include <optional>

namespace sf
{
class RenderWindow;
}

// A window of the graphics library that the scene draws straight into, one game pixel a window
// pixel. It stays a window: going full screen is left to whoever made it (see the player's game
// window).
class DirectWindow : public SceneWindow
{
public:
    explicit DirectWindow(sf::RenderWindow& window) : window(window) {}

    sf::RenderTarget& Target() override;
    void Display() override;
    bool PollEvent(sf::Event& event) override;
    sf::Vector2i MousePosition() const override;
    void SetMousePosition(sf::Vector2i position) override;
    void SetCursorVisible(bool visible) override;
    sf::Vector2u Size() const override;

    bool IsFullScreen() const override { return false; }
    bool SetFullScreen(bool, const std::string&) override { return false; }

protected:
    // The window was made anew or moved: where the pointer lies in it is asked again.
    void ForgetPointer() { followedPointer.reset(); }

    sf::RenderWindow& window;
    bool cursorVisible = true;

private:
    void FollowPointer(const sf::Event& event);

    // Asking the windowing system where the pointer is costs a round trip, so while the pointer is
    // over the window its position is taken from the window's motion events, and asked only once
    // after it entered or the window changed. Outside the window motion sends no event: there the
    // position is asked every time.
    bool pointerOver = false;
    mutable std::optional<sf::Vector2i> followedPointer; // in window pixels
};

#endif
