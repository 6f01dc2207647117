#ifndef ORVANE_RUNTIME_MEDIALOADERS_H
#define ORVANE_RUNTIME_MEDIALOADERS_H

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Music;
class RessourcesLoader;

// Where the media managers get their bytes. The managers take these as parameters so that they
// can be exercised without a resource package; the player's come from its resource loader.
using ImageLoader = std::function<sf::Image(const std::string&)>;
// The width and height an image file says it has, read without decoding it; none when it cannot
// tell.
using ImageSizeReader = std::function<std::optional<sf::Vector2u>(const std::string&)>;
using SoundBufferLoader = std::function<sf::SoundBuffer(const std::string&)>;
// The number of samples a sound file says it holds, read without decoding it; none when it cannot
// tell.
using SoundSizeReader = std::function<std::optional<std::uint64_t>(const std::string&)>;
using FontLoader = std::function<sf::Font(const std::string&)>;
// The sizes a font of bitmaps holds (runtime/FontSizes.h); nothing for a font of outlines.
using FontSizesReader = std::function<std::optional<std::vector<unsigned>>(const std::string&)>;
using DefaultFontProvider = std::function<const sf::Font&()>;

// Through the resource loader's package-then-disk lookup (the loaders print their own errors), and
// the embedded default font.
std::optional<sf::Vector2u> ReadImageSize(RessourcesLoader& loader, const std::string& name);
std::optional<std::vector<unsigned>> ReadFontSizes(RessourcesLoader& loader, const std::string& name);
sf::SoundBuffer LoadSoundBuffer(RessourcesLoader& loader, const std::string& name);
std::optional<std::uint64_t> ReadSoundSize(RessourcesLoader& loader, const std::string& name);
std::unique_ptr<Music> LoadMusic(RessourcesLoader& loader, const std::string& name);
const sf::Font& DefaultFontResource();

// Sounds are decoded whole, so one may hold at most this many samples (all channels counted):
// about 25 minutes of 44.1 kHz stereo. Longer ones are refused before anything is decoded; they
// play as musics, which are streamed.
constexpr std::size_t maxSoundSamples = std::size_t(1) << 27;

// The audio library sizes a music's buffer as rate x channels from the header alone, so a header
// claiming billions of samples per second or thousands of channels would have it allocate
// gigabytes. Real files stay within 384 kHz (studio masters) and 8 channels (7.1), which are also
// the most the library plays.
constexpr unsigned maxSampleRate = 384000;
constexpr unsigned maxChannelCount = 8;

// Whether a file with that header may be handed to the audio library; when not, says why in the
// log.
bool IsPlayableFormat(unsigned sampleRate, unsigned channelCount);

// Decodes a WAV, OGG or FLAC sound into `buffer`; false when it cannot be opened, holds no
// samples, holds more than maxSoundSamples or has a format that is not playable. Decoding reads the samples the file
// really holds, so a truncated file keeps the ones before the cut and a header claiming more costs nothing.
bool DecodeSoundFile(sf::SoundBuffer& buffer, const std::string& path);
bool DecodeSoundBytes(sf::SoundBuffer& buffer, const void* bytes, std::size_t size);

#endif
