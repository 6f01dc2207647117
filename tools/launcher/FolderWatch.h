#ifndef ORVANE_LAUNCHER_FOLDERWATCH_H
#define ORVANE_LAUNCHER_FOLDERWATCH_H

#include "package/IgnoreList.h"

#include <chrono>
#include <map>
#include <string>

// Tells when the files of a folder (its subfolders included) have changed and have then stayed
// as they are for a while: an editor saving a file has written it whole by then. Files added,
// written, moved in, moved out or removed count; hidden files, editors' backups ("name~",
// "#name#", vim's probe "4913") and what the folder's ignore file names do not, as they are no
// part of a game. A change of the ignore file counts: it changes what the package holds. The
// folder swapped for another (moved away and another moved in) or removed and made again is
// watched again once it is back, and that counts as a change. Never blocks.
class FolderWatch
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds quietTime{150};

    FolderWatch() = default;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    ~FolderWatch();

    // False with the reason when the folder cannot be watched.
    bool Start(const std::string& folder, std::string& error);

    // True once after each run of changes, when nothing changed during the last quietTime.
    bool Settled(Clock::time_point now);
    // True once after the folder came back and is watched again.
    bool WatchedAgain();

private:
    void ReadChanges(Clock::time_point now);
    void WatchTree(const std::string& folder);
    // Whether a change to `name` in the watched folder `folder` is a change of the game.
    bool IsPartOfGame(const std::string& folder, const std::string& name, bool isFolder) const;
    // An ignore file that cannot be read leaves nothing out here; packing the folder says why.
    void ReadIgnoreFile();
    // What the folder's parent tells of the folder's own name: gone, or back.
    void ReadParentChange(const struct inotify_event& event);
    void ForgetTree();

    std::string root;
    IgnoreList ignore;
    int notifier = -1;
    std::string rootName;
    int parentWatch = -1;
    bool watchedAgain = false;
    std::map<int, std::string> folders; // by watch descriptor
    bool changed = false;
    Clock::time_point lastChange;
};

#endif
