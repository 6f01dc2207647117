#include "model/Sprite.h"

const Point Sprite::badPoint;

void Sprite::SetSprite(const sf::Sprite& drawable)
{
    renderSprite = drawable;
    if (automaticCentre)
        CentreOnImage();
}

void Sprite::SetCentreAutomatic(bool automatic)
{
    automaticCentre = automatic;
    if (automatic)
        CentreOnImage();
}

const Point& Sprite::GetPoint(const std::string& pointName) const
{
    for (const Point& point : points)
        if (point.name == pointName)
            return point;
    return badPoint;
}

// The sub-rectangle gives the image's size (an SFML sprite has no size of its own).
void Sprite::CentreOnImage()
{
    const sf::IntRect rectangle = renderSprite.getTextureRect();
    centre.x = rectangle.width / 2;
    centre.y = rectangle.height / 2;
}
