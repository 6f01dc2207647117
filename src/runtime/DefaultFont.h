#ifndef ORVANE_RUNTIME_DEFAULTFONT_H
#define ORVANE_RUNTIME_DEFAULTFONT_H

#include <SFML/Graphics/Font.hpp>

// The font texts use when they name none: DejaVu Sans, embedded in the binary.
const sf::Font& DefaultFont();

#endif
