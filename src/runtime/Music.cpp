#include "runtime/Music.h"

#include "runtime/SoundManager.h"

#include <algorithm>

bool Music::OpenFromFile(const std::string& path)
{
    return music.openFromFile(path);
}

void Music::SetBuffer(const char* bytes, std::size_t size)
{
    data.assign(bytes, bytes + size);
}

bool Music::OpenFromMemory(std::size_t size)
{
    return music.openFromMemory(data.data(), std::min(size, data.size()));
}

void Music::SetVolume(float newVolume)
{
    volume = ClampVolume(newVolume);
    UpdateVolume();
}

void Music::UpdateVolume()
{
    music.setVolume(volume * SoundManager::GetInstance()->GetGlobalVolume() / 100.f);
}
