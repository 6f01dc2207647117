/*
 * Watches a game's folder tree through inotify and tells when a burst of changes has gone quiet.
 * Inotify doesn't look into subfolders, so WatchTree gives each folder its own watch and `folders`
 * maps the watch back to its path. One more watch on the parent notices the root itself being
 * removed or replaced. Start comes first; then each call of Settled drains the waiting events
 * without blocking.
 */
#include "launcher/FolderWatch.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr std::uint32_t watchedChanges =
    IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_ATTRIB;

// The empty test guards the looks at the first and last character, and also drops events about a
// watched folder itself, which carry no name.
bool IsNoPartOfGame(const std::string& name)
{
    return name.empty() || name[0] == '.' || name[0] == '#' || name.back() == '~' || name == "4913";
}
} // namespace

FolderWatch::~FolderWatch()
{
    if (notifier >= 0)
        ::close(notifier);
}

bool FolderWatch::Start(const std::string& folder, std::string& error)
{
    // Every folder watched is then root + "/" + its path in the game.
    root = folder;
    // IsPartOfGame cuts paths by the root's length, so "/g/a//" must become "/g/a"; a lone "/"
    // stays.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    ReadIgnoreFile();
    notifier = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notifier < 0)
    {
        error = std::string("cannot watch files: ") + std::strerror(errno);
        return false;
    }
    rootName = fs::path(root).filename().string();
    const std::string parent = fs::path(root).parent_path().string();
    // A relative root such as "game" has an empty parent path, which means the current folder.
    parentWatch = ::inotify_add_watch(notifier, parent.empty() ? "." : parent.c_str(),
                                      IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ONLYDIR);
    WatchTree(root);
    // Empty only when the root itself couldn't be watched; a subfolder that fails is just left
    // out.
    if (!folders.empty())
        return true;
    error = "cannot watch " + folder + ": " + std::strerror(errno);
    return false;
}

void FolderWatch::WatchTree(const std::string& folder)
{
    const int watch = ::inotify_add_watch(notifier, folder.c_str(), watchedChanges | IN_ONLYDIR);
    if (watch < 0)
        return;
    // Adding a watch for a folder already watched returns the same number, so walking a tree again
    // makes no duplicates.
    folders[watch] = folder;
    std::error_code failure;
    // Symbolic links aren't followed, so a link back up the tree can't make this recurse for ever.
    for (fs::directory_iterator entry(folder, failure), end; !failure && entry != end; entry.increment(failure))
        if (entry->is_directory() && !entry->is_symlink() && IsPartOfGame(folder, entry->path().filename(), true))
            WatchTree(entry->path().string());
}

bool FolderWatch::IsPartOfGame(const std::string& folder, const std::string& name, bool isFolder) const
{
    // With root "/g/a", the name "x.png" in "/g/a/img" becomes "img/x.png", and in the root itself
    // stays "x.png".
    const std::string path = folder.size() > root.size() ? folder.substr(root.size() + 1) + "/" + name : name;
    return !IsNoPartOfGame(name) && !ignore.Ignores(path, isFolder);
}

void FolderWatch::ReadIgnoreFile()
{
    std::string unread;
    ReadIgnoreList(root, ignore, unread);
}

void FolderWatch::ForgetTree()
{
    // Each removal queues an IN_IGNORED event, which ReadChanges later skips because its watch is
    // no longer in the map.
    for (const auto& [watch, folder] : folders)
        ::inotify_rm_watch(notifier, watch);
    folders.clear();
}

void FolderWatch::ReadParentChange(const inotify_event& event)
{
    if (!event.len || event.name != rootName || !(event.mask & IN_ISDIR))
        return;
    // The watches follow the folder that was there, wherever it went: they are let go, and the
    // folder now at the name watched instead.
    ForgetTree();
    // After a removal or a move away nothing in the tree is watched, until a folder of that name
    // appears in the parent again.
    if (event.mask & (IN_CREATE | IN_MOVED_TO))
    {
        ReadIgnoreFile();
        WatchTree(root);
        watchedAgain = !folders.empty();
    }
}

void FolderWatch::ReadChanges(Clock::time_point now)
{
    // The kernel writes whole events here, each a header followed by a name of varying length,
    // hence the alignment and the stepping by `len`. With nothing left, the non-blocking read
    // returns -1 and ends the loop.
    alignas(inotify_event) char buffer[16384];
    for (ssize_t length; (length = ::read(notifier, buffer, sizeof buffer)) > 0;)
        for (ssize_t offset = 0; offset < length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->wd == parentWatch)
            {
                if (!event->len || event->name != rootName)
                    continue;
                ReadParentChange(*event);
                changed = true;
                lastChange = now;
                continue;
            }
            // The kernel has dropped this watch, as when its folder was deleted. Erased before the
            // lookup below, which then finds nothing and skips the event.
            if (event->mask & IN_IGNORED)
                folders.erase(event->wd);
            const std::string name = event->len ? event->name : "";
            const auto folder = folders.find(event->wd);
            // The kernel's queue overflowed: some change may be among those lost.
            const bool lost = event->mask & IN_Q_OVERFLOW;
            const bool ignoreFile = folder != folders.end() && folder->second == root && name == ignoreFileName;
            if (ignoreFile)
            {
                // Read before the tree is walked, since WatchTree tests each folder against the
                // new list.
                ReadIgnoreFile();
                // Folders no longer left out are watched from now on.
                WatchTree(root);
            }
            else if (!lost && (folder == folders.end() || !IsPartOfGame(folder->second, name, event->mask & IN_ISDIR)))
                continue;
            changed = true;
            lastChange = now;
            // A new folder may already hold others by now; walking it finds those too. An overflow
            // event belongs to no folder, hence the last test.
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)) && folder != folders.end())
                WatchTree(folder->second + "/" + name);
        }
}

bool FolderWatch::Settled(Clock::time_point now)
{
    ReadChanges(now);
    // Each change starts the wait over, so many files saved in a row are reported once, after the
    // last. Changes are dated by the call that read them, so this has to be called regularly.
    if (!changed || now - lastChange < quietTime)
        return false;
    changed = false;
    return true;
}

bool FolderWatch::WatchedAgain()
{
    // Reading the flag clears it, so each return of the root is reported to one caller only.
    const bool again = watchedAgain;
    watchedAgain = false;
    return again;
}
