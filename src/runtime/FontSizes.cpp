#include "runtime/FontSizes.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace
{
// A size in 26.6 fixed point, rounded to whole pixels as the font library matches sizes.
unsigned Pixels(FT_Pos size)
{
    return static_cast<unsigned>((size + 32) >> 6);
}

// The sizes a text can ask for: the graphics library asks for as many pixels across as down, so a
// bitmap of another width is never chosen.
std::vector<unsigned> SquareSizes(const FT_Face face)
{
    std::vector<unsigned> sizes;
    for (FT_Int i = 0; i < face->num_fixed_sizes; ++i)
    {
        const FT_Bitmap_Size& bitmap = face->available_sizes[i];
        if (Pixels(bitmap.x_ppem) == Pixels(bitmap.y_ppem))
            sizes.push_back(Pixels(bitmap.y_ppem));
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}
} // namespace

std::optional<std::vector<unsigned>> BitmapFontSizes(const std::string& bytes)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return std::nullopt;
    std::optional<std::vector<unsigned>> sizes;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()),
                           0, &face) == 0)
    {
        if (!FT_IS_SCALABLE(face))
            sizes = SquareSizes(face);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return sizes;
}
