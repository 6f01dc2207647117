/*
 * Runs WriteAll against a scripted write function, and ReplaceFile and ReplaceWithLink against
 * real files in temporary folders. For WriteAll, each case points the global `scripted` at a fresh
 * script, of which ScriptedWrite uses up one letter per call. The replacement tests check both
 * what is at the path and which names the folder holds, so that a temporary left behind fails them
 * too. The last test forks a writer and kills it halfway, with a pipe to tell the parent when the
 * first bytes are down.
 */
#include "package/FileWriting.h"

#include "player/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>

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
// A write function has no parameter for a context, so ScriptedWrite finds its state through this
// pointer. It must be set before WriteAll is called, and it points at a local of the loop, hence
// the reset to null after the last case.
ScriptedWrites* scripted = nullptr;

ssize_t ScriptedWrite(int, const void* bytes, std::size_t size)
{
    ScriptedWrites& s = *scripted;
    // Calls past the end of the script take a chunk: with "iiii" four calls are interrupted, then
    // four more take 3, 3, 3 and 1 of the ten bytes.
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
    // A short write, so the caller has to go on from the count returned and not from the size it
    // asked for.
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
    // In "wiwiiw" the three chunks take nine bytes, and a seventh call, past the script, takes the
    // last one. In "wie" the interruption is retried, but the full disk ends the write with its
    // own errno.
    for (const Case& c : {Case{"wiwiiw", true, 0}, Case{"iiii", true, 0}, Case{"w0", false, EIO}, Case{"0", false, EIO},
                          Case{"wie", false, ENOSPC}})
    {
        SCOPED_TRACE(c.script);
        ScriptedWrites writes;
        writes.script = c.script;
        scripted = &writes;
        const std::string bytes = "0123456789";
        // ScriptedWrite leaves errno alone when it returns 0, so after this reset the EIO expected
        // of "w0" and "0" can only be set by WriteAll.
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

bool Writes(int fd, const std::string& bytes)
{
    return WriteAll(fd, bytes.data(), bytes.size());
}

TEST(ReplaceFile, WritesTheNewFileWholeWithThePermissionsOfTheOldOne)
{
    TempDirectory folder;
    const std::string kept = folder / "kept", made = folder / "made";
    WriteFile(kept, "old");
    ASSERT_EQ(::chmod(kept.c_str(), 0604), 0);
    // The mask tells the two cases apart. The old file's 0604 has a read bit for others that 027
    // would clear, so it must be carried over past the mask; the new file gets 0666 without 027,
    // which is 0640.
    const mode_t mask = ::umask(027);

    EXPECT_TRUE(ReplaceFile(kept, [](int fd) { return Writes(fd, "new"); }));
    EXPECT_TRUE(ReplaceFile(made, [](int fd) { return Writes(fd, "made"); }));
    ::umask(mask);

    EXPECT_EQ(ReadFile(kept), "new");
    EXPECT_EQ(Permissions(kept), 0604u);
    EXPECT_EQ(ReadFile(made), "made");
    EXPECT_EQ(Permissions(made), 0640u);
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"kept", "made"}));
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileWholeAndNothingBeside)
{
    TempDirectory folder;
    const std::string path = folder / "package";
    WriteFile(path, "old bytes");

    errno = 0;
    EXPECT_FALSE(ReplaceFile(path,
                             [](int fd)
                             {
                                 // Some bytes are written before the failure, so the old file
                                 // stays whole only if they went elsewhere. The errno set after
                                 // them must reach the caller, whatever the cleanup calls in
                                 // between.
                                 Writes(fd, "half of the ne");
                                 errno = ENOSPC;
                                 return false;
                             }));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(ReplaceFile(folder / "missing/package", [](int fd) { return Writes(fd, "x"); }));
    EXPECT_EQ(errno, ENOENT);
    // A folder at the path cannot be replaced by a file, even when it is empty: it has to stay,
    // with no temporary in it or beside it.
    std::filesystem::create_directory(folder / "folder");
    EXPECT_FALSE(ReplaceFile(folder / "folder", [](int fd) { return Writes(fd, "x"); }));

    EXPECT_EQ(ReadFile(path), "old bytes");
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"folder", "package"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "folder"));
}

// A link at the path, or planted where a writer might put its temporary (the names the packer and
// the home once used, a name of the temporaries' form), sends no byte to its target.
TEST(ReplaceFile, NeverWritesThroughALink)
{
    TempDirectory folder;
    const std::string victim = folder / "victim";
    WriteFile(victim, "mine");
    const std::string path = folder / "gam.eov";
    for (const std::string& planted : {path, path + ".tmp" + std::to_string(::getpid()),
                                       path + ".new" + std::to_string(::getpid()), folder / ".gam.eov.saving-AAAAAA"})
        std::filesystem::create_symlink(victim, planted);

    ASSERT_TRUE(ReplaceFile(path, [](int fd) { return Writes(fd, "package"); }));
    ASSERT_TRUE(ReplaceWithLink(path + ".link", "gam.eov"));

    EXPECT_EQ(ReadFile(victim), "mine");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadFile(path), "package");
    EXPECT_EQ(std::filesystem::read_symlink(path + ".link"), "gam.eov");
    // The victim, the four planted names, one of which is now the package, and the new link:
    // nothing else was left.
    EXPECT_EQ(NamesIn(folder.Path()).size(), 6u);
}

TEST(ReplaceWithLink, ReplacesWhatIsThereByTheLink)
{
    TempDirectory folder;
    const std::string link = folder / "gam.eov";
    WriteFile(folder / "a.eov", "a");
    WriteFile(link, "a packed folder");

    ASSERT_TRUE(ReplaceWithLink(link, "a.eov"));
    EXPECT_EQ(ReadFile(link), "a");
    // Now a link is replaced by a link. Nothing named b.eov exists, so the link itself is read,
    // not the file behind it.
    ASSERT_TRUE(ReplaceWithLink(link, "b.eov"));
    EXPECT_EQ(std::filesystem::read_symlink(link), "b.eov");
    EXPECT_FALSE(ReplaceWithLink(folder / "missing/gam.eov", "a.eov"));

    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.eov", "gam.eov"}));
}

// A writer killed while it fills its temporary leaves it behind; the next replacement of that file
// removes it, but never the temporary of a writer still at work, nor a fresh temporary link.
TEST(ReplaceFile, RemovesWhatAKilledWriterOfThatFileLeft)
{
    TempDirectory folder;
    const std::string path = folder / "gam.eov";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0)
    {
        ReplaceFile(path,
                    [&](int fd)
                    {
                        Writes(fd, "the first half");
                        // Sent only once the first half is written, so the parent's read returns
                        // when the temporary is filled. The writer then sleeps until it is killed
                        // and never gets to the return.
                        Writes(ready[1], "r");
                        ::pause();
                        return true;
                    });
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    // Only the temporary is there: the writer died before anything was put at the path itself.
    const std::vector<std::string> left = NamesIn(folder.Path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".gam.eov.saving-", 0), 0u) << left[0];
    EXPECT_EQ(ReadFile(folder / left[0]), "the first half");

    WriteFile(folder / ".gam.eov.saving-busy01", "another writer's");
    const int busy = ::open((folder / ".gam.eov.saving-busy01").c_str(), O_RDONLY);
    // The lock is what marks a writer at work. It belongs to this open file, so the descriptor has
    // to stay open until the replacement below is over.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    std::filesystem::create_symlink("gam.eov", folder / ".gam.eov.saving-fresh1");
    std::filesystem::create_symlink("gam.eov", folder / ".gam.eov.saving-stale1");
    const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    // The two links differ only in age. The time is set on the link itself: followed, it would
    // lead to gam.eov, which does not exist yet, and the call would fail.
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / ".gam.eov.saving-stale1").c_str(), hourAgo, AT_SYMLINK_NOFOLLOW), 0);

    ASSERT_TRUE(ReplaceFile(path, [](int fd) { return Writes(fd, "whole"); }));
    ::close(busy);

    EXPECT_EQ(ReadFile(path), "whole");
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::vector<std::string>{".gam.eov.saving-busy01", ".gam.eov.saving-fresh1", "gam.eov"}));
}
} // namespace
