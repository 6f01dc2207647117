#include "runtime/ImageManager.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "model/Game.h"
#include "package/RessourcesLoader.h"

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

std::uint64_t PixelsOf(const sf::Vector2u& size)
{
    return std::uint64_t(size.x) * size.y;
}
} // namespace

ImageManager::ImageManager(RessourcesLoader& loader)
    : ImageManager([&loader](const std::string& name) { return loader.LoadImage(name); },
                   [&loader](const std::string& name) { return ReadImageSize(loader, name); })
{
}

ImageManager::ImageManager(ImageLoader load, ImageSizeReader readSize, std::uint64_t maxPixels)
    : load(std::move(load)), readSize(std::move(readSize)), maxPixels(maxPixels),
      pixelsLeft(maxPixels), emptyImage{std::make_shared<const sf::Image>(), std::make_shared<const sf::Texture>()}
{
}

bool ImageManager::LoadImagesFromFile(const Game& game)
{
    emptyImage = Load("vide.png", true);

    const std::size_t count = game.images.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const Image& source = game.images[i];
        // The share of images already loaded: the first message shows 0.
        MessageLoading("Chargement des images : " + source.name, LoadingPercentage(i, count));
        images[source.name] = Load(source.file, source.smooth);
    }

    MessageLoading("Chargement terminé."_latin1, 100);
    return true;
}

ImageManager::LoadedImage ImageManager::Load(const std::string& file, bool smooth)
{
    DecodedFile& decoded = files[file];
    if (!decoded.pixels)
        decoded.pixels = Decode(file);

    std::shared_ptr<const sf::Texture>& texture = decoded.textures[smooth];
    if (!texture)
    {
        auto made = std::make_shared<sf::Texture>();
        if (FitsInTexture(decoded.pixels->getSize()))
            made->loadFromImage(*decoded.pixels);
        made->setSmooth(smooth);
        texture = std::move(made);
    }
    return {decoded.pixels, texture};
}

// The pixels of the file, or none when they would take the game past its pixel budget: checked
// on the size the file announces before decoding when it can be read, on the decoded size anyway.
std::shared_ptr<const sf::Image> ImageManager::Decode(const std::string& file)
{
    const auto nothing = std::make_shared<const sf::Image>();
    if (readSize)
        if (const std::optional<sf::Vector2u> size = readSize(file); size && !Fits(*size, file))
            return nothing;
    auto decoded = std::make_shared<const sf::Image>(load(file));
    if (!Fits(decoded->getSize(), file))
        return nothing;
    pixelsLeft -= PixelsOf(decoded->getSize());
    return decoded;
}

bool ImageManager::Fits(const sf::Vector2u& size, const std::string& file)
{
    if (PixelsOf(size) <= pixelsLeft)
        return true;
    EcrireLog("Chargement", "L'image \"" + file + "\" n'est pas chargée : les images du jeu dépasseraient "_latin1 +
                                std::to_string(maxPixels) + " pixels.");
    return false;
}

bool ImageManager::HasImage(const std::string& name) const
{
    return images.count(name) > 0;
}

const sf::Image& ImageManager::GetImage(const std::string& name) const
{
    return *Find(name).pixels;
}

const sf::Texture& ImageManager::GetTexture(const std::string& name) const
{
    return *Find(name).texture;
}

const ImageManager::LoadedImage& ImageManager::Find(const std::string& name) const
{
    const auto found = images.find(name);
    return found != images.end() ? found->second : emptyImage;
}
