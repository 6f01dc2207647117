#include "runtime/ImageManager.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "model/Game.h"

#include <utility>

namespace
{
// Sizes the texture cannot take are left out rather than passed to SFML, which would only
// complain on the error stream.
bool FitsInTexture(const sf::Vector2u& size)
{
    const unsigned maximum = sf::Texture::getMaximumSize();
    return size.x > 0 && size.y > 0 && size.x <= maximum && size.y <= maximum;
}
} // namespace

ImageManager::ImageManager(ImageLoader load) : load(std::move(load))
{
}

bool ImageManager::LoadImagesFromFile(const Game& game)
{
    Load(emptyImage, "vide.png", true);

    const std::size_t count = game.images.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const Image& source = game.images[i];
        // The share of images already loaded: the first message shows 0.
        MessageLoading("Chargement des images : " + source.name, static_cast<float>(i * 100 / count));
        Load(images[source.name], source.file, source.smooth);
    }

    MessageLoading("Chargement terminé."_latin1, 100);
    return true;
}

void ImageManager::Load(LoadedImage& image, const std::string& file, bool smooth) const
{
    image.pixels = load(file);
    // A replaced image must not keep the texture of the previous one.
    image.texture = sf::Texture();
    if (FitsInTexture(image.pixels.getSize()))
        image.texture.loadFromImage(image.pixels);
    image.texture.setSmooth(smooth);
}

bool ImageManager::HasImage(const std::string& name) const
{
    return images.count(name) > 0;
}

const sf::Image& ImageManager::GetImage(const std::string& name) const
{
    return Find(name).pixels;
}

const sf::Texture& ImageManager::GetTexture(const std::string& name) const
{
    return Find(name).texture;
}

const ImageManager::LoadedImage& ImageManager::Find(const std::string& name) const
{
    const auto found = images.find(name);
    return found != images.end() ? found->second : emptyImage;
}
