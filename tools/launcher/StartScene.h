#ifndef ORVANE_LAUNCHER_STARTSCENE_H
#define ORVANE_LAUNCHER_STARTSCENE_H

#include "player/PlayGame.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// The option --scene NAME of the tools that play a game: the game starts at the scene of that name
// instead of its first one, and plays on from there as usual. Names are the game's Latin-1.

// The names of the game's scenes, in order.
std::vector<std::string> SceneNames(const Game& game);

// The index of the first scene of that name; -1 when no scene has it.
int FindScene(const std::vector<std::string>& sceneNames, const std::string& name);

// What a tool says when the game has no scene of that name: that, and the names of its scenes, in
// UTF-8 ("GAME has no scene "X"; its scenes: "Title", "Level 1"").
std::string NoSuchScene(const std::string& game, const std::vector<std::string>& sceneNames, const std::string& name);

// Hooks that start the game at the scene of that name, and a game read anew there again. A game
// read anew that has no scene of that name any more starts at its first scene, as `err` is told.
class StartAtScene : public PlayHooksWrapper
{
public:
    StartAtScene(std::unique_ptr<PlayHooks> inner, std::string name, std::ostream& err);

    int StartScene(const Game& game, int playing) override;

private:
    std::string name;
    std::ostream& err;
};

#endif
