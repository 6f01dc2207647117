/*
 * Lets the game draw at its own size into an off-screen frame, then shows that frame scaled and
 * centred in the real window, with black around it. Place works out the factor and margins afresh
 * from the window's current size, so drawing and pointer conversion agree even after a resize.
 * Pointer positions coming from the window pass through ToGame, and those the game sets pass back
 * through ToWindow.
 */
#include "player/ScaledWindow.h"

#include "model/Game.h"
#include "player/DesktopWindow.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
// The largest factor at which a picture of that size fits in the space, the aspect kept.
double FittingFactor(sf::Vector2u picture, sf::Vector2u space)
{
    // The tighter side decides: a 640x480 picture in 1920x1080 gives min(3, 2.25) = 2.25.
    return std::min(static_cast<double>(space.x) / picture.x, static_cast<double>(space.y) / picture.y);
}

unsigned WindowSide(double side)
{
    return static_cast<unsigned>(std::clamp(std::floor(side), 1.0, static_cast<double>(maxGameWindowSide)));
}

sf::Vector2u ScaledSize(sf::Vector2u size, double factor)
{
    return {WindowSide(size.x * factor), WindowSide(size.y * factor)};
}

// A coordinate far outside any window stays far outside, without overflowing.
int ClampedPixel(double pixel)
{
    return static_cast<int>(std::clamp(pixel, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

int ToGamePixel(int windowPixel, double factor, double origin)
{
    // Floor rather than truncation keeps pixels just before the picture outside it: with factor 2
    // and origin 100, pixel 99 gives -0.5, hence -1 and not 0.
    return ClampedPixel(std::floor((windowPixel - origin) / factor));
}

// The first window pixel showing that game pixel, which maps back to it.
int ToWindowPixel(int gamePixel, double factor, double origin)
{
    double offset = std::ceil(gamePixel * factor);
    // Rounding in the division can fall just short of the game pixel; one window pixel more makes
    // up for it.
    if (std::floor(offset / factor) < gamePixel)
        offset += 1;
    return ClampedPixel(origin + offset);
}
} // namespace

ScaledWindow::ScaledWindow(sf::RenderWindow& window, const Game& game, const WindowScale& scale)
    : GameWindow(window, game), windowedFactor(scale.fit ? 0 : scale.factor), fit(scale.fit)
{
    if (scale.resizable)
        windowedStyle = sf::Style::Default;
    const sf::Vector2u gameSize = GameWindowSize(game);
    frame.create(gameSize.x, gameSize.y);
    // Computed even for a full screen start, because WindowMode reads it for the windowed mode.
    windowedSize = ScaledSize(gameSize, fit ? FittingFactor(gameSize, RoomInWorkArea(window)) : scale.factor);
    if (scale.fullScreen && SetFullScreen(true, ""))
    {
        window.setVerticalSyncEnabled(game.verticalSync);
        return;
    }
    ShowWindowed();
}

void ScaledWindow::ShowWindowed()
{
    window.setSize(windowedSize);
    CentreInWorkArea(window, windowedSize);
    ForgetPointer();
}

void ScaledWindow::SetWindowedFactor(unsigned factor)
{
    // A factor of 0 marks a fitted window, so a request for 0 becomes 1.
    windowedFactor = std::max(factor, 1u);
    fit = false;
    windowedSize = ScaledSize(frame.getSize(), windowedFactor);
    if (!IsFullScreen())
        ShowWindowed();
}

// Gives 0 while the window is fitted, or once its size differs from windowedSize, as after the
// player drags an edge. In full screen it gives the factor kept for the windowed mode.
unsigned ScaledWindow::WindowedFactor() const
{
    return IsFullScreen() || window.getSize() == windowedSize ? windowedFactor : 0;
}

unsigned ScaledWindow::LargestWindowedFactor() const
{
    return static_cast<unsigned>(std::max(std::floor(FittingFactor(frame.getSize(), RoomInWorkArea(window))), 1.0));
}

ScaledWindow::Placement ScaledWindow::Place() const
{
    const sf::Vector2u size = window.getSize();
    const sf::Vector2u gameSize = frame.getSize();
    double factor = FittingFactor(gameSize, size);
    // Whole factors keep game pixels equal in size: 640x480 in 1500x1000 drops from 2.08 to 2,
    // leaving margins of 110 and 20. Below 1 the floor would be 0, and ToGame would divide by it.
    if (!fit && factor >= 1)
        factor = std::floor(factor);
    return {factor, std::floor((size.x - gameSize.x * factor) / 2), std::floor((size.y - gameSize.y * factor) / 2)};
}

void ScaledWindow::Display()
{
    // The frame's texture holds the finished drawing only after this call.
    frame.display();
    const Placement placement = Place();
    // Smoothing is for fractional factors; at whole ones it would blur the pixel edges.
    frame.setSmooth(placement.factor != std::floor(placement.factor));
    sf::Sprite picture(frame.getTexture());
    picture.setScale(static_cast<float>(placement.factor), static_cast<float>(placement.factor));
    picture.setPosition(static_cast<float>(placement.left), static_cast<float>(placement.top));
    const sf::Vector2u size = window.getSize();
    // SFML keeps the old view when a window is resized, so it is set again to one unit per window
    // pixel, which the overlay draws in too.
    window.setView(sf::View(sf::FloatRect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y))));
    window.clear(sf::Color::Black);
    window.draw(picture);
    if (overlay)
        overlay(window);
    window.display();
    pacer.EndFrame();
}

// Over the black margins the result lies outside the game: negative, or at least the frame's size.
sf::Vector2i ScaledWindow::ToGame(int x, int y) const
{
    const Placement placement = Place();
    return {ToGamePixel(x, placement.factor, placement.left), ToGamePixel(y, placement.factor, placement.top)};
}

bool ScaledWindow::PollEvent(sf::Event& event)
{
    if (!GameWindow::PollEvent(event))
        return false;
    const auto toGame = [this](int& x, int& y)
    {
        const sf::Vector2i position = ToGame(x, y);
        x = position.x;
        y = position.y;
    };
    switch (event.type)
    {
    case sf::Event::MouseMoved:
        toGame(event.mouseMove.x, event.mouseMove.y);
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        toGame(event.mouseButton.x, event.mouseButton.y);
        break;
    case sf::Event::MouseWheelMoved:
        toGame(event.mouseWheel.x, event.mouseWheel.y);
        break;
    case sf::Event::MouseWheelScrolled:
        toGame(event.mouseWheelScroll.x, event.mouseWheelScroll.y);
        break;
    // The game's size does not change with the window, so the event reports the frame's size
    // instead.
    case sf::Event::Resized:
        event.size.width = frame.getSize().x;
        event.size.height = frame.getSize().y;
        break;
    default:
        break;
    }
    return true;
}

sf::Vector2i ScaledWindow::MousePosition() const
{
    const sf::Vector2i position = GameWindow::MousePosition();
    return ToGame(position.x, position.y);
}

// With factor 2 and a left margin of 110, game pixel 10 becomes window pixel 130, which ToGame
// turns back into 10.
sf::Vector2i ScaledWindow::ToWindow(sf::Vector2i gamePixel) const
{
    const Placement placement = Place();
    return {ToWindowPixel(gamePixel.x, placement.factor, placement.left),
            ToWindowPixel(gamePixel.y, placement.factor, placement.top)};
}

void ScaledWindow::SetMousePosition(sf::Vector2i position)
{
    GameWindow::SetMousePosition(ToWindow(position));
}

sf::VideoMode ScaledWindow::WindowMode(bool fullScreen) const
{
    // Full screen takes the desktop's own mode, leaving Place to scale the picture to it.
    return fullScreen ? sf::VideoMode::getDesktopMode() : sf::VideoMode(windowedSize.x, windowedSize.y, 32);
}
