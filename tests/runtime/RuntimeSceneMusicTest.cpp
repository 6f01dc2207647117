#include "runtime/RuntimeScene.h"

#include "model/Game.h"
#include "runtime/GameMedia.h"
#include "runtime/Music.h"
#include "runtime/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>

TEST(RuntimeSceneMusic, CorruptMusicPlaysNothingAndIsDroppedAtTheNextFrame)
{
    Game game;
    RuntimeScene scene(nullptr, &game);
    const char garbage[] = "not a music file at all";
    auto music = std::make_unique<Music>();
    music->SetBuffer(garbage, sizeof garbage);
    EXPECT_FALSE(music->OpenFromMemory(sizeof garbage));
    music->Play();
    EXPECT_EQ(music->GetStatus(), sf::SoundSource::Stopped);

    scene.Media().sounds.AddMusic(std::move(music));
    scene.GestionMusique();
    EXPECT_TRUE(scene.Media().sounds.GetMusics().empty());
}
