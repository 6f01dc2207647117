#ifndef ORVANE_CHECK_MEDIAFORMATS_H
#define ORVANE_CHECK_MEDIAFORMATS_H

// What the player's decoders take: a file they refuse loads as nothing, and the game goes on
// without its picture, sound or letters. Files are judged by those very decoders, those of the
// graphics and audio libraries, so that the checker and the player never disagree.

#include <string>

enum class MediaKind
{
    Image,
    Sound,
    Music, // read as sounds are
    Font
};

// The whole file.
bool IsReadableMedia(MediaKind kind, const std::string& bytes);

// The formats of that kind, for messages: "PNG, JPEG, ...".
const char* MediaFormatNames(MediaKind kind);

#endif
