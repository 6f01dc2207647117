/*
 * Turns a directory into two sorted name lists, one of folders and one of files. ListFolder walks
 * the entries, KindOf decides which list each one joins or drops it, and NameLess orders both
 * lists at the end. A failure to open the directory, or to read it midway, gives no result rather
 * than a partial one.
 */
#include "dialogs/FolderListing.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace nw
{
namespace
{
enum class EntryKind
{
    Folder,
    File,
    Unknown
};

// The directory's own type when it tells, else the type of what the name leads to.
EntryKind KindOf(DIR* folder, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return EntryKind::Folder;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return EntryKind::File;
    struct stat status;
    // Flag 0 follows links, so a link to a folder counts as a folder, while a dangling link fails
    // here and is left out.
    if (fstatat(dirfd(folder), entry.d_name, &status, 0) != 0)
        return EntryKind::Unknown;
    return S_ISDIR(status.st_mode) ? EntryKind::Folder : EntryKind::File;
}

bool IsDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}
} // namespace

bool NameLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y)
        { return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y)); });
}

std::optional<FolderContents> ListFolder(const std::string& path)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(path.c_str()), closedir);
    if (!folder)
        return std::nullopt;
    FolderContents contents;
    errno = 0;
    while (const dirent* entry = readdir(folder.get()))
    {
        if (IsDotEntry(entry->d_name))
            continue;
        const EntryKind kind = KindOf(folder.get(), *entry);
        if (kind != EntryKind::Unknown)
            (kind == EntryKind::Folder ? contents.folders : contents.files).emplace_back(entry->d_name);
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // KindOf may have set it, so it is cleared before the next read.
        errno = 0;
    }
    if (errno != 0)
        return std::nullopt;
    std::sort(contents.folders.begin(), contents.folders.end(), NameLess);
    std::sort(contents.files.begin(), contents.files.end(), NameLess);
    return contents;
}
} // namespace nw
