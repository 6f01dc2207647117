#ifndef ORVANE_PACKAGE_FILEWRITING_H
#define ORVANE_PACKAGE_FILEWRITING_H

#include <cstddef>
#include <functional>
#include <string>

#include <sys/types.h>
#include <unistd.h>

// What writes to a file descriptor, as the system's write does.
using WriteFunction = ssize_t (*)(int fd, const void* bytes, std::size_t size);

// Writes every byte to the descriptor, going on after a partial write or an interrupted one.
// False, with errno saying why, when the system refuses or accepts nothing (then EIO).
bool WriteAll(int fd, const char* bytes, std::size_t size, WriteFunction write = ::write);

// A file's folder, with its final "/" (empty for the working directory), and its name.
struct FilePlace
{
    explicit FilePlace(const std::string& path);

    std::string folder;
    std::string name;

    // The folder as a path to open: "." for the working directory.
    std::string Folder() const { return folder.empty() ? "." : folder; }
};

// Files replaced whole or not at all, for everything that writes a file a user keeps (saves,
// packages, the links of a game's home). The new file is written beside the old one under a
// temporary name, ".NAME.saving-" and six letters or digits, created exclusively (a file or a link
// already at that name is never opened, never followed), put onto the disk, and renamed over the
// old one; the folder is then put onto the disk too. Whatever happens, the path holds the old file
// whole or the new one whole, and a failure leaves nothing behind. The temporaries that a killed
// writer of the same path left are removed first, never one another writer is still filling. What
// is at the path is replaced, never followed: a symbolic link there gives way to the new file.

// Replaces the file at `path` by what `fill` writes into the temporary, open as its argument;
// `fill` returns false, errno saying why, to give up. The new file has the permissions of the
// regular file it replaces, else those of any new file (0666 less the umask). False with errno
// saying why.
bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill);

// Replaces what is at `path` by a symbolic link to `target`, as ReplaceFile does.
bool ReplaceWithLink(const std::string& path, const std::string& target);

#endif
