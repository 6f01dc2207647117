#ifndef ORVANE_RUNTIME_MEDIALOADERS_H
#define ORVANE_RUNTIME_MEDIALOADERS_H

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>

#include <functional>
#include <optional>
#include <string>

// Where the media managers get their bytes. The managers take these as parameters so that they
// can be exercised without a resource package; the player uses the defaults below.
using ImageLoader = std::function<sf::Image(const std::string&)>;
// The width and height an image file says it has, read without decoding it; none when it cannot
// tell.
using ImageSizeReader = std::function<std::optional<sf::Vector2u>(const std::string&)>;
using SoundBufferLoader = std::function<sf::SoundBuffer(const std::string&)>;
using FontLoader = std::function<sf::Font(const std::string&)>;
using DefaultFontProvider = std::function<const sf::Font&()>;

// The resource loader's package-then-disk lookup (it prints its own errors) and the embedded
// default font.
sf::Image LoadImageResource(const std::string& name);
std::optional<sf::Vector2u> ReadImageSizeResource(const std::string& name);
sf::SoundBuffer LoadSoundBufferResource(const std::string& name);
sf::Font LoadFontResource(const std::string& name);
const sf::Font& DefaultFontResource();

#endif
