/*
 * Stands between the real window and the game, filtering events on the way in and adding the
 * overlay on the way out. Events are read by PollEvent while the game plays and by ShowPaused
 * while it is paused, both through TakesEvent. What ShowPaused can't give the game goes into a
 * queue that PollEvent empties before it reads the window again, so the game gets its events in
 * order.
 */
#include "launcher/DebugWindow.h"

#include "launcher/FrameCopy.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Sleep.hpp>

namespace
{
// How often a paused game's window reads its events and shows itself again.
const sf::Time pausedRefresh = sf::milliseconds(40);
} // namespace

DebugWindow::DebugWindow(std::unique_ptr<SceneWindow> inner_, DebugControls& controls_, OverlayPanels& overlay_)
    : SceneWindowWrapper(std::move(inner_)), controls(controls_), overlay(overlay_)
{
}

void DebugWindow::Display()
{
    // Copied before the overlay is drawn: ShowPaused draws a fresh overlay over this copy, and an
    // old one in it would show through.
    if (controls.paused)
        KeepFrame(inner->Target(), pausedFrame);
    ShowOverlay();
    inner->Display();
}

void DebugWindow::ShowOverlay()
{
    if (controls.overlayShown)
        overlay.Draw(inner->Target());
}

void DebugWindow::SetCursorVisible(bool visible)
{
    // Kept apart from what is really shown, so that hiding the overlay with F1 can bring back the
    // game's own choice.
    gameCursorVisible = visible;
    inner->SetCursorVisible(visible || controls.overlayShown);
}

bool DebugWindow::PollEvent(sf::Event& event)
{
    // Held events passed TakesEvent when they were read, so they aren't tested again.
    if (!held.empty())
    {
        event = held.front();
        held.pop_front();
        return true;
    }
    while (inner->PollEvent(event))
        if (!TakesEvent(event))
            return true;
    return false;
}

bool DebugWindow::TakesEvent(const sf::Event& event)
{
    // Comes first so that the mouse position stays current even for events the overlay takes.
    NoteMouse(event);
    return IsDebugKey(event) || (controls.overlayShown && overlay.Take(event));
}

void DebugWindow::NoteMouse(const sf::Event& event)
{
    if (event.type == sf::Event::MouseMoved)
        controls.mouse = sf::Vector2i(event.mouseMove.x, event.mouseMove.y);
    else if (event.type == sf::Event::MouseButtonPressed || event.type == sf::Event::MouseButtonReleased)
        controls.mouse = sf::Vector2i(event.mouseButton.x, event.mouseButton.y);
    else if (event.type == sf::Event::MouseLeft)
        controls.mouse.reset();
}

bool DebugWindow::IsDebugKey(const sf::Event& event)
{
    if (event.type != sf::Event::KeyPressed && event.type != sf::Event::KeyReleased)
        return false;
    const sf::Keyboard::Key key = event.key.code;
    if (key != sf::Keyboard::F1 && key != sf::Keyboard::F2 && key != sf::Keyboard::F3)
        return false;
    if (event.type == sf::Event::KeyPressed)
    {
        if (key == sf::Keyboard::F1)
        {
            controls.overlayShown = !controls.overlayShown;
            inner->SetCursorVisible(gameCursorVisible || controls.overlayShown);
        }
        else if (key == sf::Keyboard::F2)
            controls.paused = !controls.paused;
        else if (controls.paused)
            controls.stepAsked = true;
    }
    // Releases are taken as well as presses, and F3 even when nothing is paused, so the game never
    // sees half a keystroke.
    return true;
}

void DebugWindow::Hold(const sf::Event& event)
{
    // Only the latest of a run of moves is kept; a click between two moves keeps both.
    if (event.type == sf::Event::MouseMoved && !held.empty() && held.back().type == sf::Event::MouseMoved)
        held.back() = event;
    else if (held.size() < maxHeldEvents || event.type == sf::Event::Closed)
        held.push_back(event);
}

bool DebugWindow::ShowPaused()
{
    sf::Event event;
    while (inner->PollEvent(event))
    {
        if (TakesEvent(event))
            continue;
        Hold(event);
        // Events after the close stay in the inner window, where PollEvent finds them once the
        // queue is empty.
        if (event.type == sf::Event::Closed)
            return false;
    }
    DrawKeptFrame(inner->Target(), pausedFrame);
    ShowOverlay();
    inner->Display();
    sf::sleep(pausedRefresh);
    return true;
}
