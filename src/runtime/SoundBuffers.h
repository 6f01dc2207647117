#ifndef ORVANE_RUNTIME_SOUNDBUFFERS_H
#define ORVANE_RUNTIME_SOUNDBUFFERS_H

#include "runtime/MediaLoaders.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

// The decoded sounds of a game, one per file: a file is decoded at its first play and its samples
// are shared by every play of it, since the game's files do not change while it plays.
//
// All of them together hold at most a budget of samples, as the images of a game are bounded: the
// samples of sounds that no longer play are let go when room is needed, and a file that would still
// go past the budget is refused (said once in the log) and plays silent; it is tried again at its
// next play, unless it is larger than the whole budget. A file that cannot be loaded plays silent
// too, and its message is given once.
class SoundBuffers
{
public:
    // As many bytes as the images' budget (16-bit samples): minutes of sound more than a game plays
    // at once. The audio library keeps a copy of its own of each.
    static constexpr std::uint64_t maxTotalSamples = std::uint64_t(1) << 27;

    // Sounds from the resource loader (not owned), their sizes read before they are decoded.
    explicit SoundBuffers(RessourcesLoader& loader);
    // Sounds from `load`; when `readSize` is given, a file's size is checked before it is decoded,
    // otherwise once it is.
    explicit SoundBuffers(SoundBufferLoader load, SoundSizeReader readSize = nullptr,
                          std::uint64_t maxSamples = maxTotalSamples);

    // The file's samples (none when it was refused or could not be loaded).
    std::shared_ptr<const sf::SoundBuffer> Get(const std::string& file);

    std::uint64_t SamplesHeld() const { return samplesHeld; }

private:
    std::shared_ptr<const sf::SoundBuffer> Decode(const std::string& file);
    std::shared_ptr<const sf::SoundBuffer> Refused(std::uint64_t samples) const;
    bool MakeRoom(std::uint64_t samples, const std::string& file);
    void LetGoOfUnplayed();

    SoundBufferLoader load;
    SoundSizeReader readSize;
    std::uint64_t maxSamples;
    std::uint64_t samplesHeld = 0;
    std::map<std::string, std::shared_ptr<const sf::SoundBuffer>> buffers;
    std::set<std::string> refused; // whose refusal was said
};

#endif
