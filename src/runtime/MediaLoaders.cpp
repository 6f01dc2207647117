#include "runtime/MediaLoaders.h"

#include "player/RessourcesLoader.h"
#include "runtime/DefaultFont.h"

sf::Image LoadImageResource(const std::string& name)
{
    return RessourcesLoader::GetInstance()->LoadImage(name);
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
