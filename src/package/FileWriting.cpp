/*
 * Hands a buffer to a write function again and again until no byte is left.
 */
#include "package/FileWriting.h"

#include <cerrno>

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
