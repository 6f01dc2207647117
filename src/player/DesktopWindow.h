#ifndef ORVANE_PLAYER_DESKTOPWINDOW_H
#define ORVANE_PLAYER_DESKTOPWINDOW_H

// How the player's windows take their place on the desktop: where they go and what the window
// manager shows for them. The graphics library places a new window from the screen's width alone
// and gives it no icon, a title cut at its first character beyond ASCII and the program's name as
// its class; these are asked of the windowing system directly, on a connection of the player's own.

#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf
{
class Window;
}

// A rectangle of the screen, in pixels from its top left corner.
struct ScreenArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the window manager draws around a window's own area (title bar and borders), in pixels.
struct FrameExtents
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The part of the screen windows may take: the current desktop's work area, the screen less its
// panels, as the window manager gives it; the whole screen when it gives none.
ScreenArea WorkArea();

// The frame the window manager puts around the window, mapped or not yet: asked of it when it has
// not said yet and can be asked. None without a window manager, or when it does not answer soon.
FrameExtents WindowFrame(const sf::Window& window);

// The largest own area the window can have for it to fit the work area with its frame.
sf::Vector2u RoomInWorkArea(const sf::Window& window);

// Moves the window so that its frame is centred in the work area, its own area being `size`
// (the size just asked for, which the window manager may not have applied yet); a frame larger
// than the work area starts at the work area's top left corner. For a window just made, and one
// whose size changed.
void CentreInWorkArea(sf::Window& window, sf::Vector2u size);

// Gives the window the player's icon, the application name and class "orvane" and "Orvane" that
// desktops group and name windows by, and its title (see SetWindowTitle).
void DressWindow(sf::Window& window, const std::string& latin1Title);

// The window's title: the Latin-1 text as the plain title, the same in UTF-8 as the desktop's,
// both cut as every window title is.
void SetWindowTitle(sf::Window& window, const std::string& latin1Title);

#endif
