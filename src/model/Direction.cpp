#include "model/Direction.h"

#include "diagnostics/Latin1.h"

#include <iostream>
#include <utility>

Sprite Direction::badSprite;

const Sprite& Direction::GetSprite(int index) const
{
    if (index >= 0 && static_cast<std::size_t>(index) < sprites.size())
        return sprites[index];

    std::cout << "Impossible d'accéder pour modifier le sprite "_latin1 << index << '\n';
    return badSprite;
}

Sprite& Direction::ModSprite(int index)
{
    return const_cast<Sprite&>(std::as_const(*this).GetSprite(index));
}
