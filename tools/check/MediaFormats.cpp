#include "check/MediaFormats.h"

#include "check/QuietOutput.h"
#include "runtime/ImageManager.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>
#include <stb_image.h>

#include <climits>
#include <cstdint>

namespace
{
// Decoded by the graphics library, which keeps its own older copy of the image decoder: it
// refuses some files newer readers take, a BMP of 1 bit per pixel for one. A picture larger than
// the player loads at all is judged by its header, not decoded.
bool IsReadableImage(const std::string& bytes)
{
    int width = 0, height = 0, channels = 0;
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), size, &width, &height, &channels) &&
        std::uint64_t(width) * std::uint64_t(height) > ImageManager::maxTotalPixels)
        return true;
    sf::Image image;
    return image.loadFromMemory(bytes.data(), bytes.size());
}

// Opened by the audio library's readers, as the player opens sounds and musics: WAV of whole
// numbers only (not floating-point nor ADPCM), Ogg Vorbis and FLAC.
bool IsReadableSound(const std::string& bytes)
{
    sf::InputSoundFile file;
    return file.openFromMemory(bytes.data(), bytes.size());
}

bool IsReadableFont(const std::string& bytes)
{
    sf::Font font;
    return font.loadFromMemory(bytes.data(), bytes.size());
}
} // namespace

bool IsReadableMedia(MediaKind kind, const std::string& bytes)
{
    const QuietStream quiet(sf::err());
    switch (kind)
    {
    case MediaKind::Image:
        return IsReadableImage(bytes);
    case MediaKind::Sound:
    case MediaKind::Music:
        return IsReadableSound(bytes);
    case MediaKind::Font:
        return IsReadableFont(bytes);
    }
    return false;
}

const char* MediaFormatNames(MediaKind kind)
{
    switch (kind)
    {
    case MediaKind::Image:
        return "PNG, JPEG, BMP, TGA, GIF, PSD, HDR or PIC";
    case MediaKind::Sound:
    case MediaKind::Music:
        return "WAV of whole-number samples, Ogg Vorbis or FLAC";
    case MediaKind::Font:
        return "TrueType, OpenType, WOFF or Type 1";
    }
    return "";
}
