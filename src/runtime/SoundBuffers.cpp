#include "runtime/SoundBuffers.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

#include <optional>

SoundBuffers::SoundBuffers(RessourcesLoader& loader)
    : SoundBuffers([&loader](const std::string& name) { return LoadSoundBuffer(loader, name); },
                   [&loader](const std::string& name) { return ReadSoundSize(loader, name); })
{
}

SoundBuffers::SoundBuffers(SoundBufferLoader load, SoundSizeReader readSize, std::uint64_t maxSamples)
    : load(std::move(load)), readSize(std::move(readSize)), maxSamples(maxSamples)
{
}

std::shared_ptr<const sf::SoundBuffer> SoundBuffers::Get(const std::string& file)
{
    const auto found = buffers.find(file);
    if (found != buffers.end())
        return found->second;
    // Decoding may let go of other entries.
    std::shared_ptr<const sf::SoundBuffer> decoded = Decode(file);
    if (!decoded)
        return std::make_shared<const sf::SoundBuffer>();
    buffers.emplace(file, decoded);
    return decoded;
}

// Checked on the size the file announces before decoding when it can be read, on the decoded size
// anyway. None when the file does not fit for now: it may once other sounds have ended.
std::shared_ptr<const sf::SoundBuffer> SoundBuffers::Decode(const std::string& file)
{
    if (readSize)
        if (const std::optional<std::uint64_t> samples = readSize(file); samples && !MakeRoom(*samples, file))
            return Refused(*samples);
    // Built in place from what the loader returns: the samples are not copied (make_shared would).
    const std::shared_ptr<const sf::SoundBuffer> decoded(new sf::SoundBuffer(load(file)));
    if (!MakeRoom(decoded->getSampleCount(), file))
        return Refused(decoded->getSampleCount());
    samplesHeld += decoded->getSampleCount();
    return decoded;
}

// A file past the whole budget never fits: it stays silent without being read again.
std::shared_ptr<const sf::SoundBuffer> SoundBuffers::Refused(std::uint64_t samples) const
{
    return samples > maxSamples ? std::make_shared<const sf::SoundBuffer>() : nullptr;
}

bool SoundBuffers::MakeRoom(std::uint64_t samples, const std::string& file)
{
    if (samples > maxSamples - samplesHeld)
        LetGoOfUnplayed();
    if (samples <= maxSamples - samplesHeld)
        return true;
    if (refused.insert(file).second)
        EcrireLog("Chargement", "Le son \"" + file + "\" n'est pas chargé : les sons du jeu dépasseraient "_latin1 +
                                    std::to_string(maxSamples) + " échantillons."_latin1);
    return false;
}

// Samples that only this cache still holds: no sound plays them any more. They are decoded again
// when played again. Files refused or that could not be loaded hold none and stay known.
void SoundBuffers::LetGoOfUnplayed()
{
    for (auto it = buffers.begin(); it != buffers.end();)
        if (it->second.use_count() == 1 && it->second->getSampleCount() > 0)
        {
            samplesHeld -= it->second->getSampleCount();
            it = buffers.erase(it);
        }
        else
            ++it;
}
