#include "runtime/Son.h"

Son::Son(const std::string& file, const SoundBufferLoader& load) : buffer(load(file)), file(file)
{
    source.setBuffer(buffer);
}
