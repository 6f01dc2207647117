#ifndef ORVANE_RUN_OFFSCREENWINDOW_H
#define ORVANE_RUN_OFFSCREENWINDOW_H

#include "runtime/SceneWindow.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Event.hpp>

#include <deque>

// A game window that shows nothing: the scenes draw into a picture of the game's size, read their
// events from what the run queues, and the mouse is where the last of those events, or the game,
// put it. It can always go full screen (it stays the same picture), as a desktop can.
class OffscreenWindow : public SceneWindow
{
public:
    // False when no picture of that size can be made.
    bool Create(sf::Vector2u size);
    // The event reaches the game at its next poll, after those queued before it.
    void Queue(const sf::Event& event) { pending.push_back(event); }
    // The frame drawn last.
    sf::Image Picture() const { return picture.getTexture().copyToImage(); }

    sf::RenderTarget& Target() override { return picture; }
    void Display() override;
    bool PollEvent(sf::Event& event) override;
    sf::Vector2i MousePosition() const override { return mouse; }
    void SetMousePosition(sf::Vector2i position) override { mouse = position; }
    void SetCursorVisible(bool) override {}
    sf::Vector2u Size() const override { return picture.getSize(); }
    bool IsFullScreen() const override { return fullScreen; }
    bool SetFullScreen(bool full, const std::string&) override;

private:
    sf::RenderTexture picture;
    std::deque<sf::Event> pending;
    sf::Vector2i mouse;
    bool fullScreen = false;
};

#endif
