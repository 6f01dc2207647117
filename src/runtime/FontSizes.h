#ifndef ORVANE_RUNTIME_FONTSIZES_H
#define ORVANE_RUNTIME_FONTSIZES_H

#include <optional>
#include <string>
#include <vector>

// A font made of bitmaps only (".otb", BDF, PCF) has letters at the pixel sizes it holds, and at no
// other: the graphics library then draws a dot for every character. These are those sizes, in
// increasing order; nothing for a font of outlines, which takes any size, and for bytes that are
// no font.
std::optional<std::vector<unsigned>> BitmapFontSizes(const std::string& bytes);

#endif
