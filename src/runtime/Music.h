#ifndef ORVANE_RUNTIME_MUSIC_H
#define ORVANE_RUNTIME_MUSIC_H

#include "runtime/Playback.h"

#include <SFML/Audio/Music.hpp>

#include <cstddef>
#include <string>
#include <vector>

// A streamed music. A music read from the package keeps its own copy of the file's bytes for as
// long as it exists, since the stream reads them from the audio thread while it plays.
class Music : public Playback<sf::Music>
{
public:
    // The stream stops before the bytes it may be reading are released.
    ~Music() override { Stop(); }

    bool OpenFromFile(const std::string& path);
    void SetBuffer(const char* bytes, std::size_t size);
    bool OpenFromMemory(std::size_t size);

private:
    std::vector<char> data;
};

#endif
