#ifndef ORVANE_CHECK_MEDIAFORMATS_H
#define ORVANE_CHECK_MEDIAFORMATS_H

// What the player's decoders take, told from a file's leading bytes: a file they refuse loads as
// nothing, and the game goes on without its picture, sound or letters.

#include <cstddef>
#include <string>

// How many leading bytes the tests below need: enough for every header they read.
constexpr std::size_t mediaHeaderBytes = 4096;

enum class MediaKind
{
    Image,
    Sound,
    Music, // read as sounds are
    Font
};

bool IsReadableMedia(MediaKind kind, const std::string& leadingBytes);

// The formats of that kind, for messages: "PNG, JPEG, ...".
const char* MediaFormatNames(MediaKind kind);

#endif
