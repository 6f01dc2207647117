#ifndef ORVANE_MODEL_SPRITE_H
#define ORVANE_MODEL_SPRITE_H

#include "model/Point.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <string>
#include <vector>

// One frame of a direction: an image and its points. The instances of a model share it: each
// instance's drawable starts from renderSprite, which holds the image and its sub-rectangle.
class Sprite
{
public:
    Sprite() = default;
    Sprite(const Sprite&) = default;
    Sprite(Sprite&&) = default;
    Sprite& operator=(const Sprite&) = default;
    Sprite& operator=(Sprite&&) = default;
    virtual ~Sprite() = default;

    // Returned by GetPoint when no custom point has the name.
    static const Point badPoint;

    // Copies the drawable; with automatic centring the centre moves to the middle of its image.
    void SetSprite(const sf::Sprite& drawable);
    void SetCentreAutomatic(bool automatic);
    // The first custom point of that name ("origine" and "centre" are not searched).
    const Point& GetPoint(const std::string& pointName) const;

    sf::Sprite renderSprite;
    // The pixels of the image the drawable shows, kept by the image manager for collision tests;
    // null until the scene binds the sprite to its image.
    const sf::Image* imagePixels = nullptr;
    std::string image; // name in the game's image list
    std::vector<Point> points;
    Point origine{"origine"};
    bool automaticCentre = true;
    Point centre{"centre"};

private:
    void CentreOnImage();
};

#endif
