#ifndef ORVANE_DIAGNOSTICS_LATIN1_H
#define ORVANE_DIAGNOSTICS_LATIN1_H

#include <cstddef>
#include <string>

// The player's texts are Latin-1 byte strings end to end: the game description stores them so
// and the log writes them so. Sources are UTF-8, so French literals go through this conversion:
//     EcrireLog("Erreur reportée"_latin1, message);
std::string Utf8ToLatin1(const char* text, std::size_t length);

// Game texts shown by toolkits that expect UTF-8 (the dialog windows), and texts typed there
// brought back to the game's Latin-1: a character beyond Latin-1 becomes "?", and a byte that
// starts no valid UTF-8 sequence is taken as the Latin-1 character it already is.
std::string Latin1ToUtf8(const std::string& text);
std::string Utf8TextToLatin1(const std::string& text);

// The Latin-1 text with its control characters (C0, DEL and C1) written as "\xHH", for a terminal:
// a game's text shown there cannot move the cursor, change colours or retitle the window.
std::string EscapedControls(const std::string& text);

// Window titles longer than this many characters are cut: no title bar shows more, and the
// windowing system refuses huge ones.
constexpr std::size_t maxWindowTitleLength = 256;

inline std::string operator""_latin1(const char* text, std::size_t length)
{
    return Utf8ToLatin1(text, length);
}

#endif
