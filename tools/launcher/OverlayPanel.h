#ifndef ORVANE_LAUNCHER_OVERLAYPANEL_H
#define ORVANE_LAUNCHER_OVERLAYPANEL_H

#include "launcher/DebugOverlay.h"

#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>
#include <vector>

class GameRunner;

// The debug keys: F1 shows or hides the overlay, F2 pauses or resumes the game's time, F3 plays
// one frame while paused. And where the mouse is, as the window's events tell it.
struct DebugControls
{
    bool overlayShown = false;
    bool paused = false;
    bool stepAsked = false;
    std::optional<sf::Vector2i> mouse; // game pixels; none while it is out of the window
};

// What the panels describe, kept by the debug hooks across the frames and the reloads.
struct OverlayState
{
    DebugControls controls;
    GameRunner* runner = nullptr; // the one of the frame under way; null before the first
    FrameRate frameRate;
    std::vector<std::string> watchLines; // what --watch says (the reload, the checker), UTF-8
    std::string chosenObject;            // the object whose instances are shown (Latin-1); empty: the mouse's
};

// One panel of the overlay: a title and lines, which the panels' machinery (OverlayPanels) draws
// in a box that moves, folds and pages. A panel only says what it shows, so that a new one is a
// small type of its own.
class OverlayPanel
{
public:
    virtual ~OverlayPanel() = default;

    virtual std::string Title() const = 0;
    // The lines shown now, UTF-8, all of them: the machinery shows the page that fits.
    virtual std::vector<std::string> Lines() = 0;
    // A click on a line of those Lines gave last, by its index among all of them.
    virtual void LineClicked(std::size_t) {}
    // The column the panel starts in, 0 on the left and 1 on the right, under the panels before
    // it in that column.
    virtual int Column() const { return 0; }
};

#endif
