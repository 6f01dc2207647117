#ifndef ORVANE_DIAGNOSTICS_LATIN1_H
#define ORVANE_DIAGNOSTICS_LATIN1_H

#include <cstddef>
#include <string>

// The player's texts are Latin-1 byte strings end to end: the game description stores them so
// and the log writes them so. Sources are UTF-8, so French literals go through this conversion:
//     EcrireLog("Erreur reportée"_latin1, message);
std::string Utf8ToLatin1(const char* text, std::size_t length);

// The other way, for texts shown outside the player (terminals and file names expect UTF-8).
std::string Latin1ToUtf8(const std::string& text);

inline std::string operator""_latin1(const char* text, std::size_t length)
{
    return Utf8ToLatin1(text, length);
}

#endif
