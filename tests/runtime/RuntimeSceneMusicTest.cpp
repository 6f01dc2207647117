/*
 * Checks that a music whose data cannot be opened stays stopped when played, and that
 * GestionMusique then removes it from the sound manager.
 */
#include "runtime/RuntimeScene.h"

#include "model/Game.h"
#include "runtime/GameMedia.h"
#include "runtime/Music.h"
#include "runtime/SoundFiles.h"
#include "runtime/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>

TEST(RuntimeSceneMusic, CorruptMusicPlaysNothingAndIsDroppedAtTheNextFrame)
{
    Game game;
    RuntimeScene scene(nullptr, &game);
    TempDirectory folder;
    auto music = std::make_unique<Music>();
    EXPECT_FALSE(music->OpenFromEntry(PackagedEntry(folder / "gam.eov", "not a music file at all")));
    music->Play();
    EXPECT_EQ(music->GetStatus(), sf::SoundSource::Stopped);

    // The sound manager owns the music from here on, and `music` is left null.
    scene.Media().sounds.AddMusic(std::move(music));
    scene.GestionMusique();
    EXPECT_TRUE(scene.Media().sounds.GetMusics().empty());
}
