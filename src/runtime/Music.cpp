#include "runtime/Music.h"

#include <algorithm>

bool Music::OpenFromFile(const std::string& path)
{
    return source.openFromFile(path);
}

void Music::SetBuffer(const char* bytes, std::size_t size)
{
    data.assign(bytes, bytes + size);
}

bool Music::OpenFromMemory(std::size_t size)
{
    return source.openFromMemory(data.data(), std::min(size, data.size()));
}
