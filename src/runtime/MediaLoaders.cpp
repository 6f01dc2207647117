/*
 * Finds a resource by name, in the package when it has an entry of that name and on disk
 * otherwise, and reads its size or makes a playable object of it. The size readers do that lookup
 * themselves, while LoadSoundBuffer and LoadMusic leave it to the loader and pass it one function
 * for packaged data and one for a path. Both sound decoders open an input file and meet in
 * DecodeOpenedSound, which checks the header before it decodes a sample.
 */
#include "runtime/MediaLoaders.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"
#include "package/RessourcesLoader.h"
#include "runtime/DefaultFont.h"
#include "runtime/FontSizes.h"
#include "runtime/Music.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/Err.hpp>
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

// The decoder's own reading of the header, on the packaged bytes or on the file on disk; it reads
// only what it needs to know the size.
std::optional<sf::Vector2u> ReadImageSize(RessourcesLoader& loader, const std::string& name)
{
    const DatFile& package = loader.GetDatFile();
    int width = 0, height = 0, channels = 0;
    bool known = false;
    if (package.ContainsFile(name))
    {
        const std::optional<std::string> bytes = package.GetFile(name);
        // stb_image takes the length as an int, so the size is checked before the cast: a longer
        // entry would wrap round to a wrong length.
        known = bytes && bytes->size() <= INT_MAX &&
                stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()),
                                      &width, &height, &channels);
    }
    else
        known = stbi_info(loader.OnDisk(name).c_str(), &width, &height, &channels);
    // The signs are checked before the casts below, where a width of -1 would become 4294967295.
    if (!known || width < 0 || height < 0)
        return std::nullopt;
    return sf::Vector2u(static_cast<unsigned>(width), static_cast<unsigned>(height));
}

// The count covers all channels together, as maxSoundSamples does: one second of 44100 Hz stereo
// is 88200 samples.
std::optional<std::uint64_t> ReadSoundSize(RessourcesLoader& loader, const std::string& name)
{
    const DatFile& package = loader.GetDatFile();
    sf::InputSoundFile file;
    bool known = false;
    // The bytes outlive the file, which reads them while it is open.
    std::optional<std::string> bytes;
    if (package.ContainsFile(name))
    {
        bytes = package.GetFile(name);
        known = bytes && file.openFromMemory(bytes->data(), bytes->size());
    }
    else
        known = file.openFromFile(loader.OnDisk(name));
    if (!known)
        return std::nullopt;
    return file.getSampleCount();
}

// The font's bytes, from the package or from the file on disk (a regular file only, so that a
// FIFO cannot hold the game up).
std::optional<std::vector<unsigned>> ReadFontSizes(RessourcesLoader& loader, const std::string& name)
{
    const DatFile& package = loader.GetDatFile();
    std::optional<std::string> bytes;
    // With an error code to fill, is_regular_file answers false for a path it cannot examine
    // instead of throwing.
    std::error_code failure;
    const std::string onDisk = loader.OnDisk(name);
    if (package.ContainsFile(name))
        bytes = package.GetFile(name);
    else if (std::filesystem::is_regular_file(onDisk, failure))
    {
        std::ifstream file(onDisk, std::ios::binary);
        // A file that exists but cannot be opened gives empty bytes here, not an absent value, so
        // BitmapFontSizes is still asked about them.
        bytes.emplace(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return bytes ? BitmapFontSizes(*bytes) : std::nullopt;
}

const sf::Font& DefaultFontResource()
{
    return DefaultFont();
}

bool IsPlayableFormat(unsigned sampleRate, unsigned channelCount)
{
    // Both limits are included: 384000 Hz on 8 channels passes, 384001 Hz does not. A zero in
    // either field is refused too.
    if (sampleRate > 0 && sampleRate <= maxSampleRate && channelCount > 0 && channelCount <= maxChannelCount)
        return true;
    EcrireLog("Chargement", "Format audio refusé : "_latin1 + std::to_string(sampleRate) + " Hz et " +
                                std::to_string(channelCount) + " canaux (au plus " + std::to_string(maxSampleRate) +
                                " Hz et " + std::to_string(maxChannelCount) + " canaux).");
    return false;
}

namespace
{
// The file must already be open, since its header supplies the format and the count checked first.
// What ends up in the buffer is decided by the samples really read, not by that count.
bool DecodeOpenedSound(sf::SoundBuffer& buffer, sf::InputSoundFile& file)
{
    if (!IsPlayableFormat(file.getSampleRate(), file.getChannelCount()))
        return false;
    // The limit itself is accepted: 134217728 samples pass, one more is refused. This also bounds
    // the reservation below to 256 MiB, at two bytes a sample.
    if (file.getSampleCount() > maxSoundSamples)
    {
        sf::err() << "Failed to load sound: its " << file.getSampleCount() << " samples are more than the "
                  << maxSoundSamples << " a sound may hold (play it as a music)" << std::endl;
        return false;
    }
    std::vector<sf::Int16> samples;
    // Only address space: pages are touched as samples arrive.
    samples.reserve(static_cast<std::size_t>(file.getSampleCount()));
    std::vector<sf::Int16> chunk(1 << 16);
    // The limit is tested again while reading, as a header may announce fewer samples than the
    // file delivers.
    while (samples.size() < maxSoundSamples)
    {
        // The last request shrinks to the room left: with 10 samples to go before the limit it
        // asks for 10, not 65536, so the total cannot pass it.
        const sf::Uint64 read =
            file.read(chunk.data(), std::min<std::size_t>(chunk.size(), maxSoundSamples - samples.size()));
        if (read == 0)
            break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(read));
    }
    // The buffer takes its own copy of the samples. With none read, loadFromSamples fails and so
    // does the decoding.
    return buffer.loadFromSamples(samples.data(), samples.size(), file.getChannelCount(), file.getSampleRate());
}
} // namespace

bool DecodeSoundFile(sf::SoundBuffer& buffer, const std::string& path)
{
    sf::InputSoundFile file;
    return file.openFromFile(path) && DecodeOpenedSound(buffer, file);
}

// The bytes are read in place, so they must stay valid until this returns; afterwards the buffer
// no longer needs them.
bool DecodeSoundBytes(sf::SoundBuffer& buffer, const void* bytes, std::size_t size)
{
    sf::InputSoundFile file;
    return file.openFromMemory(bytes, size) && DecodeOpenedSound(buffer, file);
}

sf::SoundBuffer LoadSoundBuffer(RessourcesLoader& loader, const std::string& name)
{
    static const ResourceMessages messages{"Erreur lors de la récupération interne du son "_latin1,
                                           "Erreur lors du chargement interne du son "_latin1,
                                           "Erreur lors du chargement externe du son "_latin1};
    sf::SoundBuffer sound;
    // The decoders check format and length before they touch the buffer, so on such a refusal they
    // leave it as empty as it was made.
    loader.Load(sound, name, messages, DecodeSoundBytes, DecodeSoundFile);
    return sound;
}

// The pointer returned is never null. A music whose opening was refused comes back too, without
// channels, so HasData is false for it and Play does nothing.
std::unique_ptr<Music> LoadMusic(RessourcesLoader& loader, const std::string& name)
{
    static const ResourceMessages messages{"", "Erreur lors du chargement interne de la musique "_latin1,
                                           "Erreur lors du chargement externe de la musique "_latin1};
    auto music = std::make_unique<Music>();
    loader.Stream(
        *music, name, messages, [](Music& loaded, const EntryBytes& entry) { return loaded.OpenFromEntry(entry); },
        [](Music& loaded, const std::string& file) { return loaded.OpenFromFile(file); });
    return music;
}
