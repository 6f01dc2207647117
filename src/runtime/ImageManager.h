#ifndef ORVANE_RUNTIME_IMAGEMANAGER_H
#define ORVANE_RUNTIME_IMAGEMANAGER_H

#include "runtime/MediaLoaders.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <string>

class Game;

// Every image of the game, loaded once before the first scene and kept by name. Each image is
// kept twice: pixels for collision and mouse tests, and a texture for drawing. An image whose
// texture cannot be created (no pixels, or larger than the graphics card allows) keeps an empty
// texture, so sprites using it draw nothing while its pixels still answer tests.
class ImageManager
{
public:
    explicit ImageManager(ImageLoader load = LoadImageResource);
    virtual ~ImageManager() = default;

    // Loads "vide.png" as the fallback, then every image of the game in order; a later image of
    // the same name replaces an earlier one. Failures are reported by the loader; always true.
    bool LoadImagesFromFile(const Game& game);

    bool HasImage(const std::string& name) const;
    // The image of that name, or the fallback image when there is none.
    const sf::Image& GetImage(const std::string& name) const;
    const sf::Texture& GetTexture(const std::string& name) const;

private:
    struct LoadedImage
    {
        sf::Image pixels;
        sf::Texture texture;
    };

    void Load(LoadedImage& image, const std::string& file, bool smooth) const;
    const LoadedImage& Find(const std::string& name) const;

    ImageLoader load;
    std::map<std::string, LoadedImage> images;
    LoadedImage emptyImage;
};

#endif
