#ifndef ORVANE_TESTS_CHECK_MEDIAHEADERS_H
#define ORVANE_TESTS_CHECK_MEDIAHEADERS_H

#include <string>

// The leading bytes of media files of a few formats, as much as the format tests read.

inline std::string PngHeader()
{
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\0\0\0\0", 33);
}

// TGA has no signature: its header is told by its fields alone.
inline std::string TgaHeader()
{
    return std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x10\0\x10\0\x20\x08", 18);
}

inline std::string WavHeader()
{
    return std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
}

inline std::string OggHeader(const std::string& codec)
{
    return std::string("OggS\0\x02\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\x1e", 28) + codec;
}

#endif
