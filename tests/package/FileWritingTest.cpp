#include "package/FileWriting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace
{
// A descriptor that takes at most `chunk` bytes per call, after answering each call listed in
// `before` first: -1 with errno EINTR for "interrupted", 0 for "nothing".
struct ScriptedWrites
{
    std::string script;
    std::size_t chunk = 3;
    std::string received;
    int calls = 0;
};
ScriptedWrites* scripted = nullptr;

ssize_t ScriptedWrite(int, const void* bytes, std::size_t size)
{
    ScriptedWrites& s = *scripted;
    const char next = static_cast<std::size_t>(s.calls) < s.script.size() ? s.script[s.calls] : 'w';
    ++s.calls;
    if (next == 'i')
    {
        errno = EINTR;
        return -1;
    }
    if (next == '0')
        return 0;
    if (next == 'e')
    {
        errno = ENOSPC;
        return -1;
    }
    const std::size_t taken = std::min(size, s.chunk);
    s.received.append(static_cast<const char*>(bytes), taken);
    return static_cast<ssize_t>(taken);
}

struct Case
{
    const char* script; // per call: 'w' writes a chunk, 'i' is interrupted, '0' writes nothing, 'e' fails
    bool written;
    int errorNumber; // errno after a failure
};

TEST(WriteAll, GoesOnAfterInterruptionsAndStopsWhenNothingIsTaken)
{
    for (const Case& c : {Case{"wiwiiw", true, 0}, Case{"iiii", true, 0}, Case{"w0", false, EIO}, Case{"0", false, EIO},
                          Case{"wie", false, ENOSPC}})
    {
        SCOPED_TRACE(c.script);
        ScriptedWrites writes;
        writes.script = c.script;
        scripted = &writes;
        const std::string bytes = "0123456789";
        errno = 0;
        EXPECT_EQ(WriteAll(7, bytes.data(), bytes.size(), ScriptedWrite), c.written);
        if (c.written)
        {
            EXPECT_EQ(writes.received, bytes);
        }
        else
        {
            EXPECT_EQ(errno, c.errorNumber);
        }
    }
    scripted = nullptr;
}
} // namespace
