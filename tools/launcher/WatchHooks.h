#ifndef ORVANE_LAUNCHER_WATCHHOOKS_H
#define ORVANE_LAUNCHER_WATCHHOOKS_H

#include "launcher/DebugHooks.h"
#include "launcher/FolderWatch.h"

#include <iosfwd>
#include <string>
#include <vector>

// Plays a game folder with the debug overlay, and reloads it whenever its files change: once
// they have been quiet for a moment the checker reads the folder; with no error the folder is
// packed where the player reads the game and the game is played anew in the same window, from the
// scene that was playing (or the one the hooks beneath choose), which keeps its state when the
// edit left its description unchanged. With errors the game plays on as it was, and the findings
// go to `err` and to the overlay, shown at once.
class WatchHooks : public DebugHooks
{
public:
    // `package`: the package the player reads the game from, packed from `folder`.
    WatchHooks(std::unique_ptr<PlayHooks> inner, std::string folder, std::string package, std::ostream& err);

    // Starts watching; what the checker finds in the folder as it is comes before the first
    // frame. False with the reason when the folder cannot be watched.
    bool Start(std::string& error);

    bool ReloadNow(GameRunner& runner) override;
    void Reloaded(bool played) override;
    // Says, in `err` and atop the overlay's messages, whether the scene kept its state.
    void SceneReloaded(const GameRunner& runner, bool kept) override;

private:
    // Checks the folder; true when the game may be played anew.
    bool Check();
    // The overlay's lines of the watch: how the last reload went, then the checker's findings.
    void ShowWatchLines();

    std::string folder;
    std::string package;
    std::ostream& err;
    FolderWatch watch;
    bool checkedOnce = false;
    std::vector<std::string> findingLines; // the last check's, message first
    std::string reloadLine;                // empty before the first reload
};

#endif
