#include "runtime/MediaLoaders.h"

#include "player/RessourcesLoader.h"
#include "runtime/DefaultFont.h"

#include <stb_image.h>

#include <climits>

sf::Image LoadImageResource(const std::string& name)
{
    return RessourcesLoader::GetInstance()->LoadImage(name);
}

// The decoder's own reading of the header, on the packaged bytes or on the file on disk; it reads
// only what it needs to know the size.
std::optional<sf::Vector2u> ReadImageSizeResource(const std::string& name)
{
    DatFile& package = RessourcesLoader::GetInstance()->GetDatFile();
    int width = 0, height = 0, channels = 0;
    bool known = false;
    if (package.ContainsFile(name))
    {
        const char* bytes = package.GetFile(name);
        const std::size_t size = package.GetExtractedSize();
        known = bytes && size <= INT_MAX &&
                stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes), static_cast<int>(size), &width, &height,
                                      &channels);
    }
    else
        known = stbi_info(name.c_str(), &width, &height, &channels);
    if (!known || width < 0 || height < 0)
        return std::nullopt;
    return sf::Vector2u(static_cast<unsigned>(width), static_cast<unsigned>(height));
}

sf::SoundBuffer LoadSoundBufferResource(const std::string& name)
{
    return RessourcesLoader::GetInstance()->LoadSoundBuffer(name);
}

sf::Font LoadFontResource(const std::string& name)
{
    return RessourcesLoader::GetInstance()->LoadFont(name);
}

const sf::Font& DefaultFontResource()
{
    return DefaultFont();
}
