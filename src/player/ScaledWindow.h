#ifndef ORVANE_PLAYER_SCALEDWINDOW_H
#define ORVANE_PLAYER_SCALEDWINDOW_H

#include "player/GameWindow.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <functional>

// How a game is shown larger than its size.
struct WindowScale
{
    unsigned factor = 1;     // the window's size in game sizes, a whole number
    bool fit = false;        // instead, the largest window that fits the screen, the factor fractional
    bool fullScreen = false; // starts full screen
    bool resizable = false;  // the player may resize and maximise the window
};

// The game window showing the game enlarged: the scenes draw at the game's size into a frame of
// their own, shown in the window as large as it fits, the aspect kept, with black bars around.
// A whole factor shows every game pixel as a square of window pixels (nearest neighbour); a
// fractional one (fitting the screen) filters, so the picture is slightly soft. The game sees the
// same coordinates as at scale 1: mouse positions in events and reads map a window pixel to the
// game pixel drawn there (bars give positions outside the game), and a position the game sets
// goes to a window pixel of that game pixel. Full screen (the game's own action too) shows the
// largest whole factor that fits the screen, or the fitting one with `fit`; back in a window, the
// window takes its scaled size again. A window the player resized or maximised shows the game the
// same way in whatever size it has.
class ScaledWindow : public GameWindow
{
public:
    ScaledWindow(sf::RenderWindow& window, const Game& game, const WindowScale& scale);

    // Drawn over the game's picture at every frame shown, in the window's own pixels.
    using WindowOverlay = std::function<void(sf::RenderTarget&)>;
    void SetWindowOverlay(WindowOverlay draw) { overlay = std::move(draw); }

    // The whole factor of the window's size when it is not full screen (it takes that size now
    // when it is not); 0 while it has a size of the player's or of the screen's choosing.
    unsigned WindowedFactor() const;
    void SetWindowedFactor(unsigned factor);
    // The largest whole factor at which the window fits the screen; at least 1.
    unsigned LargestWindowedFactor() const;
    // The first window pixel that shows that game pixel (see SetMousePosition).
    sf::Vector2i ToWindow(sf::Vector2i gamePixel) const;

    sf::RenderTarget& Target() override { return frame; }
    void Display() override;
    bool PollEvent(sf::Event& event) override;
    sf::Vector2i MousePosition() const override;
    void SetMousePosition(sf::Vector2i position) override;
    sf::Vector2u Size() const override { return frame.getSize(); }

protected:
    sf::VideoMode WindowMode(bool fullScreen) const override;

private:
    // Where the frame shows in the window: its factor and its top left corner, in window pixels.
    struct Placement
    {
        double factor;
        double left;
        double top;
    };
    Placement Place() const;
    // Gives the window its windowed size, centred on the screen.
    void ShowWindowed();
    sf::Vector2i ToGame(int x, int y) const;

    sf::RenderTexture frame;
    sf::Vector2u windowedSize;
    unsigned windowedFactor;
    bool fit;
    WindowOverlay overlay;
};

#endif
