#ifndef ORVANE_TESTS_RUNTIME_RUNTIMEFIXTURES_H
#define ORVANE_TESTS_RUNTIME_RUNTIMEFIXTURES_H

#include "model/Layer.h"
#include "model/Object.h"
#include "model/Variable.h"
#include "runtime/RuntimeObject.h"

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

// An instance of a model of that name without animations.
inline std::shared_ptr<RuntimeObject> NewInstance(const std::string& name)
{
    return std::make_shared<RuntimeObject>(std::make_shared<Object>(name));
}

// A model showing a single w x h sprite.
inline std::shared_ptr<Object> SizedModel(const std::string& name, int width, int height, bool rotating = false,
                                          const std::string& image = "")
{
    auto model = std::make_shared<Object>(name);
    model->AddAnimation(OneDirection({SizedSprite(width, height, image)}, rotating));
    return model;
}

// An instance of such a model, at (0, 0).
inline std::shared_ptr<RuntimeObject> SizedObject(const std::string& name, int width, int height, bool rotating = false,
                                                  const std::string& image = "")
{
    return std::make_shared<RuntimeObject>(SizedModel(name, width, height, rotating, image));
}

// An instance named after its image, showing the whole texture at (x, y) with that plan, on that
// layer; turning around its centre when `rotating`.
inline std::shared_ptr<RuntimeObject> ImageObject(const std::string& image, const sf::Texture& texture, float x,
                                                  float y, int plan, const std::string& layer, bool rotating = false)
{
    auto model = std::make_shared<Object>(image);
    Sprite sprite;
    sprite.image = image;
    sprite.SetSprite(sf::Sprite(texture));
    model->AddAnimation(OneDirection({sprite}, rotating));
    auto object = std::make_shared<RuntimeObject>(model);
    object->SetX(x);
    object->SetY(y);
    object->SetPlan(plan);
    object->SetLayer(layer);
    return object;
}

// A layer of that name whose camera shows the whole of a window of that size.
inline Layer WholeWindowLayer(const std::string& name, float width, float height, bool visible = true)
{
    Layer layer;
    layer.name = name;
    layer.visibility = visible;
    layer.view = sf::View(sf::FloatRect(0, 0, width, height));
    return layer;
}

// A force given by its components.
inline Force ForceXY(float x, float y, float clearing)
{
    Force force;
    force.SetX(x);
    force.SetY(y);
    force.SetClearing(clearing);
    return force;
}

// A variable holding that number.
inline Variable Numbered(const std::string& name, double value)
{
    Variable variable(name);
    variable.Setvalue(value);
    return variable;
}

inline sf::Image Filled(unsigned width, unsigned height, sf::Color color)
{
    sf::Image image;
    image.create(width, height, color);
    return image;
}

#endif
