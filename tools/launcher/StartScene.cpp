/*
 * Finds the scene a game should start at by its name and words the message for a name that is not
 * there. StartAtScene ties these together in the hook that picks the starting scene.
 */
#include "launcher/StartScene.h"

#include "diagnostics/Latin1.h"
#include "model/Game.h"

#include <algorithm>
#include <ostream>

std::vector<std::string> SceneNames(const Game& game)
{
    std::vector<std::string> names;
    for (const Scene& scene : game.scenes)
        names.push_back(scene.name);
    return names;
}

int FindScene(const std::vector<std::string>& sceneNames, const std::string& name)
{
    // The match is exact, upper and lower case included.
    const auto found = std::find(sceneNames.begin(), sceneNames.end(), name);
    return found == sceneNames.end() ? -1 : static_cast<int>(found - sceneNames.begin());
}

std::string NoSuchScene(const std::string& game, const std::vector<std::string>& sceneNames, const std::string& name)
{
    std::string said = game + " has no scene \"" + Latin1ToUtf8(name) + "\"; its scenes:";
    for (std::size_t i = 0; i < sceneNames.size(); ++i)
        said += (i == 0 ? " \"" : ", \"") + Latin1ToUtf8(sceneNames[i]) + "\"";
    return sceneNames.empty() ? said + " none" : said;
}

StartAtScene::StartAtScene(std::unique_ptr<PlayHooks> inner, std::string name, std::ostream& err)
    : PlayHooksWrapper(std::move(inner)), name(std::move(name)), err(err)
{
}

// The scene being played is ignored and the inner hooks are not asked. The name is looked up
// afresh on each call, since a game read anew may have its scenes in another order.
int StartAtScene::StartScene(const Game& game, int)
{
    const std::vector<std::string> names = SceneNames(game);
    const int index = FindScene(names, name);
    if (index >= 0)
        return index;
    err << "orvane: " << NoSuchScene("the game", names, name) << ": it starts at its first scene" << std::endl;
    return 0;
}
