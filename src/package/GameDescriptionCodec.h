#ifndef ORVANE_PACKAGE_GAMEDESCRIPTIONCODEC_H
#define ORVANE_PACKAGE_GAMEDESCRIPTIONCODEC_H

#include <cstddef>
#include <iostream>
#include <string>

// Largest decoded game description accepted, several times what the largest games need: decoding
// stops there, so a small package cannot make the player allocate without limit.
constexpr std::size_t maxGameDescriptionBytes = std::size_t(32) * 1024 * 1024;

// The package entry `src`: the game description XML compressed (dlib compress_stream kernel_1ea)
// then base64-encoded.
std::string EncodeGameDescription(const std::string& xml);

// Decodes `encoded` into `xml`. When the base64 decoder throws, "std::ios_base::failure" or
// "\nUne exception a été lancée.\n" is written to `notices` and decoding goes on with what was
// decoded so far. Returns false with a French (Latin-1) reason in `error` when the compressed data
// is corrupt or truncated, decodes to more than `maxBytes`, or decodes to nothing.
bool DecodeGameDescription(const std::string& encoded, std::string& xml, std::string& error,
                           std::ostream& notices = std::cout, std::size_t maxBytes = maxGameDescriptionBytes);

#endif
