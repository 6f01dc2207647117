#ifndef ORVANE_RUNTIME_LATIN1STRING_H
#define ORVANE_RUNTIME_LATIN1STRING_H

#include <SFML/System/String.hpp>
#include <SFML/System/Utf.hpp>

#include <iterator>
#include <string>

// Game texts are Latin-1 bytes, each byte one character: the text SFML shows for them.
inline sf::String Latin1String(const std::string& text)
{
    // Bytes above 127 must not be sign-extended on their way to code points.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::basic_string<sf::Uint32> codePoints;
    sf::Utf32::fromLatin1(bytes, bytes + text.size(), std::back_inserter(codePoints));
    return sf::String(codePoints);
}

#endif
