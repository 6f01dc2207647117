#ifndef ORVANE_MODEL_IMAGE_H
#define ORVANE_MODEL_IMAGE_H

#include <string>
#include <vector>

// An image of the game. Its pixels live in the image manager, keyed by name.
class Image
{
public:
    std::string file; // entry of the resource package, or a path on disk
    std::string name; // how sprites refer to the image
    bool smooth = true;
};

// An image folder: the editor's organisation of images, read and otherwise unused.
class Dossier
{
public:
    virtual ~Dossier() = default;

    std::string name;
    std::vector<std::string> images;
};

#endif
