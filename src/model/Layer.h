#ifndef ORVANE_MODEL_LAYER_H
#define ORVANE_MODEL_LAYER_H

#include <SFML/Graphics/View.hpp>

#include <string>

// A layer of a scene, drawn through its own camera.
class Layer
{
public:
    virtual ~Layer() = default;

    std::string name;
    bool visibility = true;
    sf::View view;
};

#endif
