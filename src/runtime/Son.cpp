/*
 * Attaches shared samples to a sound source, silent when given none.
 */
#include "runtime/Son.h"

Son::Son(const std::string& file, std::shared_ptr<const sf::SoundBuffer> samples)
    : buffer(std::move(samples)), file(file)
{
    if (buffer)
        source.setBuffer(*buffer);
}
