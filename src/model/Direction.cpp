#include "model/Direction.h"

#include "diagnostics/Latin1.h"

#include <iostream>

Sprite Direction::badSprite;

Sprite& Direction::ModSprite(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < sprites.size())
        return sprites[index];

    std::cout << "Impossible d'accéder pour modifier le sprite "_latin1 << index << '\n';
    return badSprite;
}
