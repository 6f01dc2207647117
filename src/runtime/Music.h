#ifndef ORVANE_RUNTIME_MUSIC_H
#define ORVANE_RUNTIME_MUSIC_H

#include "package/DatFile.h"
#include "runtime/Playback.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/System/InputStream.hpp>

#include <cstdint>
#include <string>

// A package entry read bit by bit from its package file, as a stream reads it.
class EntryStream : public sf::InputStream
{
public:
    EntryStream() = default;
    // Only the first `shown` bytes of the entry are read until ShowWhole.
    EntryStream(EntryBytes entry, std::uint64_t shown) : entry(std::move(entry)), shown(shown) {}
    void ShowWhole() { shown = entry.size; }

    sf::Int64 read(void* data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override { return position; }
    sf::Int64 getSize() override { return static_cast<sf::Int64>(shown); }

private:
    EntryBytes entry{nullptr, 0, 0};
    std::uint64_t shown = 0;
    sf::Int64 position = 0;
};

// Where a music read from the package streams from. A base listed before the source's, so that it
// is released after it: the source still seeks in it while it is destroyed.
struct MusicEntry
{
    EntryStream stream;
};

// A streamed music. A music read from the package streams its entry from the package file the
// loader opened, as the audio thread needs it: however many musics play one entry, none copies it.
class Music : private MusicEntry, public Playback<sf::Music>
{
public:
    // Both refuse a file whose header says a rate or channel count beyond what may be played
    // (IsPlayableFormat) before the stream sees it.
    bool OpenFromFile(const std::string& path);
    bool OpenFromEntry(const EntryBytes& entry);
};

#endif
