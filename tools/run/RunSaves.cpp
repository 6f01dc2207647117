/*
 * Copies folder trees of files into and out of a run's working folder, one file at a time. Both
 * entry points check or make their folder first, then hand over to one recursive walk. The walk
 * stops at the first failure and leaves the files already copied in place, so a false result can
 * mean a partial copy.
 */
#include "run/RunSaves.h"

#include "package/FileWriting.h"
#include "package/GamePackage.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Replaces `destination` whole by a copy of the file `source`, its folders made first.
bool CopyFile(const fs::path& source, const fs::path& destination, std::string& error)
{
    std::error_code failure;
    fs::create_directories(destination.parent_path(), failure);
    // A failed folder creation skips the open, and the negative descriptor then skips the
    // replacement, so these failures meet in the one message below.
    const int from = failure ? -1 : ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    const bool copied = from >= 0 && ReplaceFile(destination.string(),
                                                 [from](int to)
                                                 {
                                                     char chunk[1 << 16];
                                                     ssize_t size = 0;
                                                     while ((size = ::read(from, chunk, sizeof chunk)) > 0)
                                                         if (!WriteAll(to, chunk, static_cast<std::size_t>(size)))
                                                             return false;
                                                     // read gives 0 at the end of the file and -1 on an
                                                     // error, so a copy cut short by a read error counts
                                                     // as failed.
                                                     return size == 0;
                                                 });
    // Taken before close, which may change errno.
    const int reason = failure ? failure.value() : errno;
    if (from >= 0)
        ::close(from);
    if (!copied)
        error = source.string() + ": cannot be copied to " + destination.string() + ": " + std::strerror(reason);
    return copied;
}

// Copies every file of `from` and its subfolders (links to files followed, links to folders not)
// under the same relative path in `to`, but the package at its top when `leavePackage`.
bool CopyFiles(const fs::path& from, const fs::path& to, bool leavePackage, std::string& error)
{
    std::error_code failure;
    fs::recursive_directory_iterator entry(from, failure), end;
    for (; !failure && entry != end; entry.increment(failure))
    {
        const fs::path relative = entry->path().lexically_relative(from);
        // Only a file at the top has the bare package name as its relative path, so a file of that
        // name in a subfolder is still copied.
        if (!entry->is_regular_file(failure) || (leavePackage && relative == packageFileName))
            continue;
        if (!CopyFile(entry->path(), to / relative, error))
            return false;
    }
    if (failure)
        error = from.string() + ": cannot be read: " + failure.message();
    return !failure;
}
} // namespace

bool SeedSaves(const std::string& folder, std::string& error)
{
    std::error_code failure;
    if (!fs::is_directory(folder, failure))
    {
        error = folder + ": no such folder, to take the saves from";
        return false;
    }
    // Looked for before anything is copied, so a refusal leaves the working directory as it was.
    if (fs::exists(fs::path(folder) / packageFileName, failure))
    {
        error = folder + "/" + packageFileName + ": a save cannot take the place of the game's package";
        return false;
    }
    return CopyFiles(folder, fs::current_path(), false, error);
}

bool KeepSaves(const std::string& runFolder, const std::string& folder, bool leavePackage, std::string& error)
{
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure)
    {
        error = folder + ": cannot be made, to keep the saves in: " + failure.message();
        return false;
    }
    return CopyFiles(runFolder, folder, leavePackage, error);
}
