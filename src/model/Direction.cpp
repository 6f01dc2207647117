/*
 * Bounds-checked access to a direction's sprites: both look-ups share one test, which logs a
 * refused index, then answer with the fallback or null.
 */
#include "model/Direction.h"

#include "diagnostics/Latin1.h"
#include "diagnostics/Log.h"

#include <string>

const Sprite Direction::badSprite;

namespace
{
bool HasSprite(const std::vector<Sprite>& sprites, int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < sprites.size())
        return true;
    LogLine("Impossible d'accéder pour modifier le sprite "_latin1 + std::to_string(index));
    return false;
}
} // namespace

const Sprite& Direction::GetSprite(int index) const
{
    return HasSprite(sprites, index) ? sprites[index] : badSprite;
}

Sprite* Direction::ModSprite(int index)
{
    // The pointer dangles once AddSprite makes the vector reallocate.
    return HasSprite(sprites, index) ? &sprites[index] : nullptr;
}
