#include "runtime/Son.h"

#include "runtime/SoundManager.h"

Son::Son(const std::string& file, const SoundBufferLoader& load) : buffer(load(file)), sound(buffer), file(file)
{
}

void Son::SetVolume(float newVolume)
{
    volume = ClampVolume(newVolume);
    UpdateVolume();
}

void Son::UpdateVolume()
{
    sound.setVolume(volume * SoundManager::GetInstance()->GetGlobalVolume() / 100.f);
}
