#ifndef ORVANE_TESTS_E2E_EXAMPLEGAME_H
#define ORVANE_TESTS_E2E_EXAMPLEGAME_H

// An example game played without a window through the real reader, image manager, runtime scene
// and events engine, one sixtieth of a second per frame unless a test says otherwise, from a copy
// of its folder that is also the working directory (where the game keeps its save file).

#include "events/VariableChange.h"
#include "instructions/PlayerEvents.h"
#include "model/Game.h"
#include "model/OpenSaveGame.h"
#include "player/TestFiles.h"
#include "runtime/GameMedia.h"
#include "runtime/ImageManager.h"
#include "runtime/RuntimeScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ExampleGame : public testing::Test
{
protected:
    explicit ExampleGame(const std::string& name) : source(std::filesystem::path(ORVANE_SOURCE_DIR) / "examples" / name)
    {
        for (const auto& entry : std::filesystem::directory_iterator(source))
            std::filesystem::copy_file(entry.path(), folder.Path() / entry.path().filename());
    }

    void ReadGame()
    {
        OpenSaveGame(game).OpenFromString(ReadFile(folder / "game.xml"));
        images.LoadImagesFromFile(game);
    }

    // Plays that scene from now on; the scenes share the game's variables.
    void LoadScene(int index)
    {
        scene = std::make_unique<RuntimeScene>(nullptr, &game);
        scene->gameVariables = gameVariables;
        scene->media = &media;
        scene->eventsRunner = &PlayerEvents();
        ASSERT_TRUE(scene->LoadFromScene(game.scenes[index], game, images));
        scene->frameClock.SetFixedFrameDuration(1.f / 60);
        scenesPlayed.push_back(game.scenes[index].name);
    }

    double SceneValue(const std::string& name) const
    {
        const Variable* variable = FindVariable(scene->variables, name);
        return variable ? variable->Getvalue() : 0;
    }

    // Notes the errors the scene reported so far, each once.
    void KeepErrors()
    {
        for (const std::string& message : scene->errors.errorMessages)
            if (std::find(errors.begin(), errors.end(), message) == errors.end())
                errors.push_back(message);
    }

    const std::filesystem::path source;
    TempDirectory folder;
    WorkingDirectory inFolder{folder.Path()};
    Game game;
    GameMedia media; // from the working directory
    ImageManager images{media.loader};
    std::shared_ptr<ListVariable> gameVariables = std::make_shared<ListVariable>();
    std::unique_ptr<RuntimeScene> scene;
    std::vector<std::string> scenesPlayed;
    std::vector<std::string> errors;
};

#endif
