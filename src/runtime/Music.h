#ifndef ORVANE_RUNTIME_MUSIC_H
#define ORVANE_RUNTIME_MUSIC_H

#include "runtime/Playback.h"

#include <SFML/Audio/Music.hpp>

#include <cstddef>
#include <string>
#include <vector>

// The bytes a music read from the package streams from. A base listed before the source's, so
// that they are released after it: the source still seeks in them while it is destroyed.
struct MusicBytes
{
    std::vector<char> data;
};

// A streamed music. A music read from the package keeps its own copy of the file's bytes for as
// long as it exists, since the stream reads them from the audio thread while it plays.
class Music : private MusicBytes, public Playback<sf::Music>
{
public:
    // Both refuse a file whose header says a rate or channel count beyond what may be played
    // (IsPlayableFormat) before the stream sees it.
    bool OpenFromFile(const std::string& path);
    void SetBuffer(const char* bytes, std::size_t size);
    bool OpenFromMemory(std::size_t size);
};

#endif
