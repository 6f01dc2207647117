#include "package/FileWriting.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

FilePlace::FilePlace(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const char* bytes, std::size_t size, WriteFunction write)
{
    while (size > 0)
    {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // Nothing written and no error: trying again would never end.
        if (written == 0)
        {
            errno = EIO;
            return false;
        }
        // After 4 of 10 bytes, the next call starts at the fifth with size 6.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

namespace
{
constexpr char temporaryMark[] = ".saving-";
constexpr std::size_t randomLetters = 6;
// A link is a temporary only between the two system calls that make it and rename it: one older
// than this was left by a writer that was killed in between.
constexpr std::time_t staleLinkSeconds = 60;

// Keeps errno as it was through the clean-up after a failure.
class KeptErrno
{
public:
    KeptErrno() : saved(errno) {}
    ~KeptErrno() { errno = saved; }

private:
    int saved;
};

// ".NAME.saving-", the name cut short enough for the whole temporary name to be a valid name.
std::string TemporaryPrefix(const std::string& name)
{
    const std::size_t added = 1 + sizeof temporaryMark - 1 + randomLetters;
    return "." + name.substr(0, NAME_MAX - added) + temporaryMark;
}

bool IsTemporaryOf(const std::string& entry, const std::string& prefix)
{
    return entry.size() == prefix.size() + randomLetters && entry.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A writer holds its temporary file locked until the rename, so one that is not locked was left
// by a killed writer. A link cannot be locked: only its age tells.
void RemoveIfStale(int folder, const std::string& name)
{
    struct stat status;
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (S_ISLNK(status.st_mode))
    {
        if (std::time(nullptr) - status.st_mtime > staleLinkSeconds)
            ::unlinkat(folder, name.c_str(), 0);
        return;
    }
    const int descriptor = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder, name.c_str(), 0);
    ::close(descriptor);
}

// Removes the temporaries of that file that a killed writer left, and nothing else.
void RemoveStaleTemporaries(const FilePlace& place)
{
    const KeptErrno unchanged;
    DIR* folder = ::opendir(place.Folder().c_str());
    if (!folder)
        return;
    const std::string prefix = TemporaryPrefix(place.name);
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder))
        if (IsTemporaryOf(entry->d_name, prefix))
            stale.push_back(entry->d_name);
    for (const std::string& name : stale)
        RemoveIfStale(::dirfd(folder), name);
    ::closedir(folder);
}

// The permissions of the regular file at the path, else those of a new file.
mode_t PermissionsFor(const std::string& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Once renamed, the new name must reach the disk too; there is nothing left to undo if it cannot.
void SyncFolder(const FilePlace& place)
{
    const KeptErrno unchanged;
    const int folder = ::open(place.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

bool Rename(const std::string& temporary, const std::string& path, const FilePlace& place)
{
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        return false;
    SyncFolder(place);
    return true;
}

bool Unlinked(const std::string& temporary)
{
    const KeptErrno unchanged;
    ::unlink(temporary.c_str());
    return false;
}

bool Filled(int descriptor, const std::function<bool(int)>& fill, mode_t permissions)
{
    return fill(descriptor) && ::fchmod(descriptor, permissions) == 0 && ::fsync(descriptor) == 0;
}

std::string RandomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string text;
    for (std::size_t i = 0; i < randomLetters; ++i)
        text += letters[pick(device)];
    return text;
}
} // namespace

bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill)
{
    const FilePlace place(path);
    if (place.name.empty())
    {
        errno = EISDIR;
        return false;
    }
    const mode_t permissions = PermissionsFor(path);
    RemoveStaleTemporaries(place);
    std::string temporary = place.folder + TemporaryPrefix(place.name) + std::string(randomLetters, 'X');
    const int descriptor = ::mkostemp(&temporary[0], O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Locked until the rename, so that no other writer takes it for the remains of a killed one.
    ::flock(descriptor, LOCK_EX);
    const bool replaced =
        (Filled(descriptor, fill, permissions) && Rename(temporary, path, place)) || Unlinked(temporary);
    const KeptErrno unchanged;
    ::close(descriptor);
    return replaced;
}

bool ReplaceWithLink(const std::string& path, const std::string& target)
{
    const FilePlace place(path);
    if (place.name.empty())
    {
        errno = EISDIR;
        return false;
    }
    RemoveStaleTemporaries(place);
    const std::string prefix = place.folder + TemporaryPrefix(place.name);
    // As mkostemp does: another name while the one drawn is taken.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::string temporary = prefix + RandomLetters();
        if (::symlink(target.c_str(), temporary.c_str()) == 0)
            return Rename(temporary, path, place) || Unlinked(temporary);
        if (errno != EEXIST)
            return false;
    }
    return false;
}
