#ifndef ORVANE_MODEL_POINT_H
#define ORVANE_MODEL_POINT_H

#include <string>

// A named point of a sprite, in pixels of the unscaled image.
class Point
{
public:
    explicit Point(const std::string& name = "") : name(name) {}
    virtual ~Point() = default;

    std::string name;
    int x = 0;
    int y = 0;
};

#endif
