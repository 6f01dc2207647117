#ifndef ORVANE_TESTS_RUNTIME_RUNTIMEFIXTURES_H
#define ORVANE_TESTS_RUNTIME_RUNTIMEFIXTURES_H

#include "model/Layer.h"
#include "model/Object.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>

#include <memory>
#include <string>
#include <vector>

// A sprite showing a w x h image; the drawable only needs its sub-rectangle to be placed.
inline Sprite SizedSprite(int width, int height, const std::string& image = "")
{
    Sprite sprite;
    sprite.image = image;
    sf::Sprite drawable;
    drawable.setTextureRect(sf::IntRect(0, 0, width, height));
    sprite.SetSprite(drawable);
    return sprite;
}

// An animation of one direction holding the given sprites.
inline Animation OneDirection(const std::vector<Sprite>& sprites, bool rotating = false, bool loop = false,
                              float timeBetweenFrames = 1.f)
{
    Direction direction;
    direction.SetLoop(loop);
    direction.SetTimeBetweenFrames(timeBetweenFrames);
    for (const Sprite& sprite : sprites)
        direction.AddSprite(sprite);
    Animation animation;
    animation.typeNormal = !rotating;
    animation.SetDirectionsNumber(1);
    animation.SetDirection(direction, 0);
    return animation;
}

// An object showing a single w x h sprite.
inline std::shared_ptr<Object> SizedObject(const std::string& name, int width, int height, bool rotating = false,
                                           const std::string& image = "")
{
    auto object = std::make_shared<Object>(name);
    object->AddAnimation(OneDirection({SizedSprite(width, height, image)}, rotating));
    return object;
}

// An object named after its image, showing the whole texture at (x, y) with that plan, on that
// layer; turning around its centre when `rotating`.
inline std::shared_ptr<Object> ImageObject(const std::string& image, const sf::Texture& texture, float x, float y,
                                           int plan, const std::string& layer, bool rotating = false)
{
    auto object = std::make_shared<Object>(image);
    Sprite sprite;
    sprite.image = image;
    sprite.SetSprite(sf::Sprite(texture));
    object->AddAnimation(OneDirection({sprite}, rotating));
    object->X = x;
    object->Y = y;
    object->plan = plan;
    object->layer = layer;
    return object;
}

// A force given by its components.
// A layer of that name whose camera shows the whole of a window of that size.
inline Layer WholeWindowLayer(const std::string& name, float width, float height, bool visible = true)
{
    Layer layer;
    layer.name = name;
    layer.visibility = visible;
    layer.view = sf::View(sf::FloatRect(0, 0, width, height));
    return layer;
}

inline Force ForceXY(float x, float y, float clearing)
{
    Force force;
    force.SetX(x);
    force.SetY(y);
    force.SetClearing(clearing);
    return force;
}

inline sf::Image Filled(unsigned width, unsigned height, sf::Color color)
{
    sf::Image image;
    image.create(width, height, color);
    return image;
}

#endif
