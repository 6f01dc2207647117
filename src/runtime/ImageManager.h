#ifndef ORVANE_RUNTIME_IMAGEMANAGER_H
#define ORVANE_RUNTIME_IMAGEMANAGER_H

#include "runtime/MediaLoaders.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Game;
class RessourcesLoader;

// Every image of the game, loaded once before the first scene and kept by name. Each image is
// kept twice: pixels for collision and mouse tests, and a texture for drawing. An image whose
// texture cannot be created (no pixels, or larger than the graphics card allows) keeps an empty
// texture, so sprites using it draw nothing while its pixels still answer tests.
//
// A file is decoded once, whatever the number of names given to it: the names share its pixels,
// and its texture when they smooth it alike.
class ImageManager
{
public:
    // The most pixels the files of a game may hold in all: several times what a game needs, it
    // keeps a small package from making the player decode gigabytes. A file that would go past it
    // is not loaded (its names show nothing), with a message.
    static constexpr std::uint64_t maxTotalPixels = std::uint64_t(64) * 1024 * 1024;

    // Images from the resource loader (not owned), their sizes read before they are decoded.
    explicit ImageManager(RessourcesLoader& loader);
    // Images from `load`; when `readSize` is given, a file's size is checked before it is decoded,
    // otherwise once it is.
    explicit ImageManager(ImageLoader load, ImageSizeReader readSize = nullptr,
                          std::uint64_t maxPixels = maxTotalPixels);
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
        std::shared_ptr<const sf::Image> pixels;
        std::shared_ptr<const sf::Texture> texture;
    };
    // A file as decoded, with a texture for each smoothing asked for.
    struct DecodedFile
    {
        std::shared_ptr<const sf::Image> pixels;
        std::map<bool, std::shared_ptr<const sf::Texture>> textures;
    };

    LoadedImage Load(const std::string& file, bool smooth);
    std::shared_ptr<const sf::Image> Decode(const std::string& file);
    bool Fits(const sf::Vector2u& size, const std::string& file);
    const LoadedImage& Find(const std::string& name) const;

    ImageLoader load;
    ImageSizeReader readSize;
    std::uint64_t maxPixels;
    std::uint64_t pixelsLeft;
    std::map<std::string, DecodedFile> files;
    std::map<std::string, LoadedImage> images;
    LoadedImage emptyImage;
};

#endif
