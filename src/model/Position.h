#ifndef ORVANE_MODEL_POSITION_H
#define ORVANE_MODEL_POSITION_H

#include <string>

// An instance to create when a scene starts.
class Position
{
public:
    virtual ~Position() = default;

    float x = 0;
    float y = 0;
    int direction = 0;
    int plan = 0; // z-order of the instance
    int animation = 0;
    std::string objectName = "noname";
    std::string layer; // empty: the layer with the empty name
};

#endif
