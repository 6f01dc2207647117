#ifndef ORVANE_PACKAGE_FILEWRITING_H
#define ORVANE_PACKAGE_FILEWRITING_H

#include <cstddef>

#include <sys/types.h>
#include <unistd.h>

// What writes to a file descriptor, as the system's write does.
using WriteFunction = ssize_t (*)(int fd, const void* bytes, std::size_t size);

// Writes every byte to the descriptor, going on after a partial write or an interrupted one.
// False, with errno saying why, when the system refuses or accepts nothing (then EIO).
bool WriteAll(int fd, const char* bytes, std::size_t size, WriteFunction write = ::write);

#endif
